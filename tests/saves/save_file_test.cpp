// Saving and loading a character: every column and item field, the slot order, the marks,
// the states that must not be saved, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/cell_effects.h"
#include "core/skill_effects.h"
#include "flow/game_start.h"
#include "items/file_wrapper.h"
#include "items/wrapped_database.h"
#include "platform/paths.h"
#include "items/spirit_shape.h"
#include "saves/character_list.h"
#include "saves/load_game.h"
#include "saves/save_game.h"
#include "saves_fixture.h"

namespace {

namespace fs = std::filesystem;
using realm::ItemRecord;
using realm::PlayerCharacter;
using realm::SavedCharacter;
using savestest::SaveWorld;

// Single-digit month, day, hour, minute and second make zero padding visible: the character list
// has to show this moment as 2024-03-05 14:07:09.
constexpr platform::LocalDateTime kNow{2024, 3, 5, 14, 7, 9};

// Every whole-number field the save keeps.
const std::pair<const char*, int32_t PlayerCharacter::*> kHeroFields[] = {
    {"X", &PlayerCharacter::X},
    {"Y", &PlayerCharacter::Y},
    {"GoMain", &PlayerCharacter::GoMain},
    {"GoSub", &PlayerCharacter::GoSub},
    {"GoX", &PlayerCharacter::GoX},
    {"GoY", &PlayerCharacter::GoY},
    {"HP", &PlayerCharacter::HP},
    {"HpMax", &PlayerCharacter::HpMax},
    {"Mp", &PlayerCharacter::Mp},
    {"MpMax", &PlayerCharacter::MpMax},
    {"Dc", &PlayerCharacter::Dc},
    {"DcMax", &PlayerCharacter::DcMax},
    {"Mc", &PlayerCharacter::Mc},
    {"McMax", &PlayerCharacter::McMax},
    {"Df", &PlayerCharacter::Df},
    {"DfMax", &PlayerCharacter::DfMax},
    {"Mf", &PlayerCharacter::Mf},
    {"MfMax", &PlayerCharacter::MfMax},
    {"Nb", &PlayerCharacter::Nb},
    {"Acc", &PlayerCharacter::Acc},
    {"DcSpeed", &PlayerCharacter::DcSpeed},
    {"XiHP", &PlayerCharacter::XiHP},
    {"MaBi", &PlayerCharacter::MaBi},
    {"zd", &PlayerCharacter::zd},
    {"Luck", &PlayerCharacter::Luck},
    {"Heavy", &PlayerCharacter::Heavy},
    {"Level", &PlayerCharacter::Level},
    {"Ex", &PlayerCharacter::Ex},
    {"LevelPoint", &PlayerCharacter::LevelPoint},
    {"SpPoint", &PlayerCharacter::SpPoint},
    {"Money", &PlayerCharacter::Money},
    {"Bank", &PlayerCharacter::Bank},
    {"SP", &PlayerCharacter::SP},
    {"MapS", &PlayerCharacter::MapS},
};

// An item whose every saved field differs from every other item's (`Type2` is not saved: it
// stays as creation wrote the row, empty but in row 5).
ItemRecord DistinctItem(int slot) {
  ItemRecord item;
  item.Name = "物" + std::to_string(slot);
  // Slots are spaced 100 apart and only 29 fields are filled, so no two slots share a number: slot
  // 3 gets 301 to 329, slot 4 starts at 401. A value read into the wrong field or the wrong slot
  // therefore shows up.
  int32_t v = slot * 100;
  for (int32_t* f :
       {&item.Type,   &item.Pic1,    &item.Pic2, &item.Hp,    &item.Mp, &item.Dc,      &item.DcMax, &item.DcSpeed,
        &item.Mc,     &item.McMax,   &item.Df,   &item.DfMax, &item.Mf, &item.MfMax,   &item.Nb,    &item.Acc,
        &item.Weight, &item.XiHP,    &item.MaBi, &item.Luck,  &item.zd, &item.dzlevel, &item.Money, &item.NdDc,
        &item.NdMc,   &item.NdLevel, &item.SP,   &item.JP,    &item.Ex}) {
    *f = ++v;
  }
  // Replaces the number the loop gave Hp. It still differs from slot to slot, as slot 3 holds -3
  // where the loop had put 304.
  item.Hp = -slot;  // negative values survive too
  return item;
}

// Builds a character in memory without touching a file, and gives the same result for the same
// name. Tests rely on that: they write one copy, then build a second as the expected value.
SavedCharacter DistinctCharacter(const std::string& name) {
  SavedCharacter c;
  PlayerCharacter& h = c.hero;
  h.ID = name;
  h.ZhiYe = "战士";  // the class is written once, at creation
  int32_t v = 1000;
  // The 34 fields get 1001 to 1034 in table order, so two swapped columns cannot compare equal.
  // The assignments to X, Y, Level and MapS must come after this loop, or it would overwrite them.
  for (const auto& [column, field] : kHeroFields) h.*field = ++v;
  // Values that are held to a range when read get distinct ones inside it.
  h.X = 101;
  h.Y = 102;
  h.Level = 99;
  h.MapS = 201;
  c.MainMap = 3;
  c.SubMap = 4;
  c.Facing = 6;
  // Starts below zero on purpose: flag 1 is -13, flag 2 is -6 and flag 3 is 1, so negative
  // progress values are covered too.
  for (int i = 1; i <= realm::kEventFlagCount; ++i) h.EventFlags[i] = 7 * i - 20;
  // The two remainders repeat together only after 36 slots, so neighbouring slots differ: slot 7
  // becomes F73 and slot 8 becomes F80.
  for (int i = 1; i <= realm::kSkillSlotCount; ++i) h.M[i] = "F" + std::to_string(i % 9) + std::to_string(i % 4);
  // Slot 20 holds the account mark rather than a skill, so it replaces the loop's text and must be
  // set after it.
  h.M[20] = "普通";
  for (int slot = 1; slot <= realm::kItemSlotCount; ++slot) {
    // Slot 5, the clothes' slot at creation, is among the empty ones. Saving over it shows that
    // old contents are cleared and not merely left unwritten.
    if (slot % 5 != 0) h.Items[slot] = DistinctItem(slot);  // every fifth slot stays empty
  }
  return c;
}

// Uses EXPECT throughout, so one run reports each differing column, flag, skill and slot. NowMc
// and the list of corrected values are not compared; a test that cares about them has to check
// them itself.
void ExpectSameCharacter(const SavedCharacter& a, const SavedCharacter& b) {
  EXPECT_EQ(a.hero.ID, b.hero.ID);
  EXPECT_EQ(a.hero.ZhiYe, b.hero.ZhiYe);
  EXPECT_EQ(a.MainMap, b.MainMap);
  EXPECT_EQ(a.SubMap, b.SubMap);
  EXPECT_EQ(a.Facing, b.Facing);
  for (const auto& [column, field] : kHeroFields) EXPECT_EQ(a.hero.*field, b.hero.*field) << column;
  for (int i = 1; i <= realm::kEventFlagCount; ++i) EXPECT_EQ(a.hero.EventFlags[i], b.hero.EventFlags[i]) << "Et" << i;
  for (int i = 1; i <= realm::kSkillSlotCount; ++i) EXPECT_EQ(a.hero.M[i], b.hero.M[i]) << "M" << i;
  for (int slot = 1; slot <= realm::kItemSlotCount; ++slot) EXPECT_EQ(a.hero.Items[slot], b.hero.Items[slot]) << slot;
}

// The raw `Save2` rows of a save in stored order.
std::vector<platform::DbRow> ItemRows(const fs::path& file) {
  // Filled from inside the callback, since the database is only handed out there. The rows are
  // moved out before it returns and stay usable afterwards.
  std::vector<platform::DbRow> rows;
  auto status = realm::ReadWrappedDatabase(file, [&](const platform::Database& db) -> platform::DbStatus {
    auto read = db.Select("Save2");
    if (!read) return read.error();
    rows = std::move(*read);
    return std::nullopt;
  });
  // A status holds an error when something failed, so false means success here and for
  // WriteSaveFile. SaveGame and SaveItemsOnly answer the other way round, with true for success.
  EXPECT_FALSE(status) << status->message;
  return rows;
}

// Runs `change` on the unwrapped save database.
void ChangeDatabase(const fs::path& file, const std::function<void(platform::Database&)>& change) {
  // Goes through the same unwrap and wrap steps as a real save, so the edited file stays readable
  // as a save and only the chosen contents differ.
  auto status = realm::UpdateWrappedDatabase(file, [&](platform::Database& db) -> platform::DbStatus {
    change(db);
    return std::nullopt;
  });
  // A failed ASSERT leaves only this helper, not the test that called it. The test is still marked
  // as failed but goes on with its next line.
  ASSERT_FALSE(status) << status->message;
}

SavedCharacter Read(SaveWorld& w, const std::string& name) {
  auto read = realm::ReadSaveFile(w.SaveFile(name), name);
  EXPECT_TRUE(read) << read.error().message;
  // On a failed read the caller gets a default character instead of touching a missing value, so
  // the test can continue and report its own differences.
  return read ? *read : SavedCharacter{};
}

TEST(SaveFile, EveryColumnAndItemFieldComesBack) {
  SaveWorld w;
  w.Create("张三");
  SavedCharacter c = DistinctCharacter("张三");
  // Puts a Type2 into memory that must not reach the file. The expected character is built afresh
  // without it, so the comparison fails if saving ever starts writing this column.
  for (ItemRecord& item : c.hero.Items) item.Type2 = item.IsEmpty() ? "" : "甲";
  auto status = realm::WriteSaveFile(w.SaveFile("张三"), c, realm::SaveScope::Everything, kNow);
  ASSERT_FALSE(status) << status->message;
  // All but `Type2`, which saving leaves as creation wrote it: empty in every row but the
  // clothes' row 5, which this character leaves empty.
  ExpectSameCharacter(Read(w, "张三"), DistinctCharacter("张三"));
  const std::vector<platform::DbRow> rows = ItemRows(w.SaveFile("张三"));
  ASSERT_EQ(rows.size(), 120u);
  platform::FieldGetter row5(rows[4], "Save2");
  EXPECT_EQ(row5.Text("Type2"), "衣");
  // Row 5 shows both rules at once: the name was overwritten with the blank of an empty slot,
  // while Type2 kept its text from creation.
  EXPECT_EQ(row5.Text("Name"), " ");
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(w.SaveFile("张三"), bytes));
  EXPECT_TRUE(realm::IsWrapped(bytes)) << "a save is kept wrapped";
}

TEST(SaveFile, ReadingLeavesTheSaveUntouchedAndTakesAnUnwrappedOneToo) {
  SaveWorld w;
  w.Create("张三");
  const fs::path file = w.SaveFile("张三");
  std::string before, after;
  ASSERT_TRUE(platform::ReadWholeFile(file, before));
  Read(w, "张三");
  realm::ListCharacters(w.game);
  ASSERT_TRUE(platform::ReadWholeFile(file, after));
  // Compares raw bytes, not loaded values, so even a rewrite with equal contents would be noticed.
  EXPECT_EQ(after, before);
  // A save left without its wrapper still loads, and the next save wraps it again.
  testsupport::WriteTestFile(file, realm::UnwrapBytes(before));
  EXPECT_EQ(Read(w, "张三").hero.ID, "张三");
  // SaveGame takes its data from the running game, so the character has to be loaded into it
  // before the save can wrap the file again.
  realm::ApplyLoadedCharacter(w.game, Read(w, "张三"));
  ASSERT_TRUE(realm::SaveGame(w.game));
  ASSERT_TRUE(platform::ReadWholeFile(file, after));
  EXPECT_TRUE(realm::IsWrapped(after));
}

TEST(SaveFile, SaveGameWritesTheRunningGameAndTheMomentOfSaving) {
  SaveWorld w;
  w.Create("张三");
  realm::ApplyLoadedCharacter(w.game, DistinctCharacter("张三"));
  // The saved position comes from the view, not from the hero's loaded X and Y: 40 + 7 gives 47
  // and 50 + 7 gives 57. The loaded 101 and 102 must not reappear, so the view is set after
  // loading.
  w.game.world.ViewX = 40;
  w.game.world.ViewY = 50;
  // SaveGame is given no time and reads the clock, so the test sets the clock to get a known
  // moment in the list line.
  w.h.clock->local_now = kNow;
  ASSERT_TRUE(realm::SaveGame(w.game));
  const SavedCharacter saved = Read(w, "张三");
  ExpectSameCharacter(saved, realm::CurrentCharacter(w.game));
  EXPECT_EQ(saved.hero.X, 47);
  EXPECT_EQ(saved.hero.Y, 57);
  EXPECT_EQ(w.game.combat.Messages[1].Text, "游戏已存档");
  realm::ListCharacters(w.game);
  EXPECT_NE(w.Get("IdList").ItemText(0).find("2024-03-05 14:07:09"), std::string::npos);
}

TEST(SaveFile, NoCastingChoiceIsReadBack) {
  SaveWorld w;
  w.Create("张三");
  SavedCharacter c = DistinctCharacter("张三");
  // Any value other than 0 will do; a choice that survived the round trip could then not be
  // mistaken for the default.
  c.hero.NowMc = 11;
  ASSERT_FALSE(realm::WriteSaveFile(w.SaveFile("张三"), c, realm::SaveScope::Everything, kNow));
  EXPECT_EQ(Read(w, "张三").hero.NowMc, 0);
}

TEST(SaveFile, ItemRowsFillTheSlotsNamedByNoWhateverTheirStoredOrder) {
  SaveWorld w;
  w.Create("张三");
  // Turn the stored order around: the row stored first names slot 120, the last slot 1.
  ChangeDatabase(w.SaveFile("张三"), [](platform::Database& db) {
    auto rows = db.Select("Save2");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 120u);
    for (size_t i = 0; i < rows->size(); ++i) {
      platform::DbRow& row = (*rows)[i];
      // Index 0 becomes slot 120, index 4 becomes slot 116 and index 119 becomes slot 1. During
      // the loop two rows can carry the same number, so the save is read only after the whole
      // pass.
      const int no = 120 - static_cast<int>(i);
      row.Set("No", int64_t{no});
      row.Set("Name", no % 3 == 0 ? std::string(" ") : "  第" + std::to_string(no) + "号 ");
      // Rows with a blank name get a picture number as well. That makes the later check
      // meaningful: slot 3 is stored with Pic1 3 but must load as an all-zero item.
      row.Set("Pic1", int64_t{no});
      ASSERT_FALSE(db.Update("Save2", row));
    }
  });
  const SavedCharacter loaded = Read(w, "张三");
  for (int slot = 1; slot <= 120; ++slot) {
    if (slot % 3 == 0) {
      EXPECT_TRUE(loaded.hero.Items[slot].IsEmpty()) << slot;
      EXPECT_EQ(loaded.hero.Items[slot], ItemRecord{}) << "an empty slot is all zero";
    } else {
      EXPECT_EQ(loaded.hero.Items[slot].Name, "第" + std::to_string(slot) + "号") << "blanks around are stripped";
      EXPECT_EQ(loaded.hero.Items[slot].Pic1, slot);
    }
  }
  // Writing numbers the rows 1 to 120 in stored order again.
  realm::ApplyLoadedCharacter(w.game, loaded);
  ASSERT_TRUE(realm::SaveGame(w.game));
  const auto rows = ItemRows(w.SaveFile("张三"));
  ASSERT_EQ(rows.size(), 120u);
  for (size_t i = 0; i < rows.size(); ++i) {
    platform::FieldGetter f(rows[i], "Save2");
    EXPECT_EQ(f.Int("No"), static_cast<int64_t>(i + 1));
    // For empty slots this expects 0, so writing has to clear the numbers a row held before, not
    // just its name. The third row held 118 and now belongs to the empty slot 3.
    EXPECT_EQ(f.Int("Pic1"), loaded.hero.Items[i + 1].Pic1);
  }
  // `Type2` stays with its stored row: the fifth row, the clothes' row at creation, named slot
  // 116 before and slot 5 now.
  SavedCharacter expected = realm::CurrentCharacter(w.game);
  // Memory still has the clothes' text in slot 116, but the file keeps it in the fifth row, now
  // slot 5. Neither 116 nor 5 is divisible by 3, so both slots hold items; in an empty slot the
  // text would not be loaded at all.
  expected.hero.Items[116].Type2.clear();
  expected.hero.Items[5].Type2 = "衣";
  ExpectSameCharacter(Read(w, "张三"), expected);
}

TEST(SaveFile, AnEmptySlotIsWrittenAsOneBlank) {
  SaveWorld w;
  w.Create("张三");
  realm::ApplyLoadedCharacter(w.game, Read(w, "张三"));
  w.game.hero.Items[5] = ItemRecord{};  // take the clothes away
  w.game.hero.Items[21] = DistinctItem(21);
  ASSERT_TRUE(realm::SaveGame(w.game));
  const auto rows = ItemRows(w.SaveFile("张三"));
  ASSERT_EQ(rows.size(), 120u);
  // Slots count from 1 and rows from 0, so slot 5 is rows[4] and slot 21 is rows[20].
  EXPECT_EQ(platform::FieldGetter(rows[4], "").Text("Name"), " ");
  EXPECT_EQ(platform::FieldGetter(rows[20], "").Text("Name"), "物21");
  EXPECT_TRUE(Read(w, "张三").hero.Items[5].IsEmpty());
}

TEST(SaveFile, ItemsOnlyLeavesTheCharacterRowAlone) {
  SaveWorld w;
  w.Create("张三");
  realm::ApplyLoadedCharacter(w.game, Read(w, "张三"));
  w.game.hero.Money = 99999;
  w.game.hero.Items[30] = DistinctItem(30);
  ASSERT_TRUE(realm::SaveItemsOnly(w.game));
  const SavedCharacter saved = Read(w, "张三");
  // 50 is the gold from creation. The 99999 in memory must not reach the file, while the item
  // changed in the same game must.
  EXPECT_EQ(saved.hero.Money, 50);
  EXPECT_EQ(saved.hero.Items[30], DistinctItem(30));
  EXPECT_EQ(w.game.combat.Messages[1].Text, "") << "no message";
}

TEST(SaveFile, AShieldIsEndedAndItsBonusNotSaved) {
  SaveWorld w;
  w.Create("道长", "道士");
  realm::ApplyLoadedCharacter(w.game, Read(w, "道长"));
  realm::PlayerCharacter& h = w.game.hero;
  // The last digit is the skill's level. Level 2 gives 3 x 2 = 6 on DfMax and 2 on MfMax, the
  // amounts added by hand below, so changing this text means changing them too.
  h.M[7] = "F32";
  const int df_max = h.DfMax, mf_max = h.MfMax;
  // The shield's first frame gave its bonus: 3 x level and level.
  realm::SkillEffect& shield = w.game.combat.Effects[2];
  shield.Type = 7;
  // A count above 0 says the bonus has already been given, so ending the shield has to take it off
  // again.
  shield.Count = 40;
  h.DfMax += 6;
  h.MfMax += 2;
  ASSERT_TRUE(realm::SaveGame(w.game));
  const SavedCharacter saved = Read(w, "道长");
  EXPECT_EQ(saved.hero.DfMax, df_max);
  EXPECT_EQ(saved.hero.MfMax, mf_max);
  EXPECT_EQ(h.DfMax, df_max) << "the shield is over in the game too";
  EXPECT_EQ(w.game.combat.Effects[2].Type, 0);
  EXPECT_EQ(w.game.combat.CellEffects[1].Type, 2) << "the closing flash";
}

TEST(SaveFile, AShieldNotYetDrawnHasNoBonusToTakeOff) {
  SaveWorld w;
  w.Create("道长", "道士");
  realm::ApplyLoadedCharacter(w.game, Read(w, "道长"));
  // Level 3 would mean a bonus of 9 on DfMax. If saving took it off without looking at Count, the
  // saved value would be 9 too low.
  w.game.hero.M[7] = "??3";
  const int df_max = w.game.hero.DfMax;
  w.game.combat.Effects[1].Type = 7;  // started, Count still 0
  ASSERT_TRUE(realm::SaveGame(w.game));
  EXPECT_EQ(Read(w, "道长").hero.DfMax, df_max);
  EXPECT_EQ(w.game.combat.Effects[1].Type, 0);
}

TEST(SaveFile, ASpiritShapeIsEndedAndTheHerosOwnValuesSaved) {
  SaveWorld w;
  w.Create("法爷", "法师");
  realm::ApplyLoadedCharacter(w.game, Read(w, "法爷"));
  // Taken before the shape begins, because the shape changes the hero's own fields and this copy
  // is what the file must hold afterwards.
  const SavedCharacter own = realm::CurrentCharacter(w.game);
  // The shape's cell effect reaching its twelfth frame takes the shape.
  realm::CellEffect& effect = w.game.combat.CellEffects[3];
  effect.Type = 8;
  effect.Count = 12;
  effect.Param = 4;
  realm::SpiritShapeVisit(w.game, effect);
  ASSERT_GE(w.game.hero.BodyForm, 100);
  // Guards the test itself: if the shape changed nothing, the comparison after saving would pass
  // without proving anything.
  ASSERT_NE(w.game.hero.DcMax, own.hero.DcMax);
  ASSERT_TRUE(realm::SaveGame(w.game));
  const SavedCharacter saved = Read(w, "法爷");
  for (const auto& [column, field] : kHeroFields) EXPECT_EQ(saved.hero.*field, own.hero.*field) << column;
  EXPECT_LT(w.game.hero.BodyForm, 100) << "the shape is over";
  // The reference points into the running game, so this sees what SaveGame did to the effect that
  // carried the shape.
  EXPECT_EQ(effect.Param, 0);
}

struct MarkCase {
  const char* mark;
  bool cheat;
  bool expert;
};

TEST(LoadGame, AccountMarksSetTheModes) {
  const MarkCase cases[] = {{"普通", false, false}, {"专家", false, true}, {"作弊", true, false}, {"", false, false}};
  for (const MarkCase& c : cases) {
    // Each case gets its own world, so modes and panel texts set by one mark cannot carry over
    // into the next.
    SaveWorld w;
    w.Create("张三");
    SavedCharacter saved = Read(w, "张三");
    saved.hero.M[20] = c.mark;
    ASSERT_FALSE(realm::WriteSaveFile(w.SaveFile("张三"), saved, realm::SaveScope::Everything, kNow));
    // The death panel's choices, built at start-up, tell an expert of his greater losses.
    platform::Control& town = w.Get("Form1.Label17");
    platform::Control& spot = w.Get("Form1.Label11");
    realm::ListCharacters(w.game);
    realm::LoadGame(w.game, 0);
    EXPECT_EQ(w.game.world.CheatAccount, c.cheat) << c.mark;
    EXPECT_EQ(w.game.world.ExpertMode, c.expert) << c.mark;
    EXPECT_EQ(town.text, c.expert ? "回到城镇（损失 10%经验、5%金钱）" : "回到城镇（损失 3%经验、1%金钱）") << c.mark;
    EXPECT_EQ(spot.text, c.expert ? "原地复活（损失25%经验、20%金钱）" : "原地复活（损失15%经验、10%金钱）") << c.mark;
    EXPECT_FALSE(w.Get("MainMeun").visible);
    EXPECT_TRUE(w.Get("PLevel").visible);
    EXPECT_EQ(w.game.world.Action, realm::ActionState::Stand);
  }
}

TEST(LoadGame, OpenDifficultiesFollowFlagTwenty) {
  // The 5 shows that the flag is a threshold and not an exact match: it opens difficulties 2 and 3
  // just as 2 does, while 1 opens only difficulty 2.
  for (int flag : {0, 1, 2, 5}) {
    SaveWorld w;
    w.Create("张三");
    SavedCharacter saved = Read(w, "张三");
    saved.hero.EventFlags[20] = flag;
    ASSERT_FALSE(realm::WriteSaveFile(w.SaveFile("张三"), saved, realm::SaveScope::Everything, kNow));
    realm::ListCharacters(w.game);
    realm::LoadGame(w.game, 0);
    EXPECT_TRUE(realm::DifficultyOpen(w.game, 1));
    EXPECT_EQ(realm::DifficultyOpen(w.game, 2), flag >= 1) << flag;
    EXPECT_EQ(realm::DifficultyOpen(w.game, 3), flag >= 2) << flag;
  }
}

// Damages a save in one way.
struct Damage {
  const char* what;
  std::function<void(SaveWorld&, const fs::path&)> apply;
};

// The row is a zero-based stored position, not a slot number: 7 means the eighth row of Save2. The
// default 0 suits Save1, where the character's row comes first.
void SetField(const fs::path& file, const char* table, const char* column, platform::DbValue value, size_t row = 0) {
  ChangeDatabase(file, [&](platform::Database& db) {
    auto rows = db.Select(table);
    ASSERT_TRUE(rows);
    ASSERT_GT(rows->size(), row);
    (*rows)[row].Set(column, value);
    ASSERT_FALSE(db.Update(table, (*rows)[row]));
  });
}

// Covers files that must be refused outright, including slot numbers one step outside 1 to 120 and
// a MapS above 255. Other out-of-range values, such as a Level of 99999, are instead pulled into
// range and the save still loads.
TEST(LoadGame, ADamagedSaveShowsTheMessageAndEndsTheProgram) {
  const Damage damages[] = {
      {"garbage", [](SaveWorld&, const fs::path& f) { testsupport::WriteTestFile(f, "not a database"); }},
      {"wrapped garbage",
       [](SaveWorld&, const fs::path& f) { testsupport::WriteTestFile(f, realm::WrapBytes("garbage bytes here!!")); }},
      {"empty file", [](SaveWorld&, const fs::path& f) { testsupport::WriteTestFile(f, ""); }},
      {"cut short",
       [](SaveWorld&, const fs::path& f) {
         std::string bytes;
         ASSERT_TRUE(platform::ReadWholeFile(f, bytes));
         // Keeps the first third of the wrapped bytes, so the beginning of the file is genuine and
         // only the rest is gone.
         testsupport::WriteTestFile(f, bytes.substr(0, bytes.size() / 3));
       }},
      {"missing file", [](SaveWorld&, const fs::path& f) { fs::remove(f); }},
      {"other name in Save1", [](SaveWorld&, const fs::path& f) { SetField(f, "Save1", "ID", std::string("李四")); }},
      {"text in a number column",
       [](SaveWorld&, const fs::path& f) { SetField(f, "Save1", "Level", std::string("九十")); }},
      {"MapS beyond a byte", [](SaveWorld&, const fs::path& f) { SetField(f, "Save1", "MapS", int64_t{300}); }},
      {"slot number 0", [](SaveWorld&, const fs::path& f) { SetField(f, "Save2", "No", int64_t{0}, 7); }},
      {"slot number 121", [](SaveWorld&, const fs::path& f) { SetField(f, "Save2", "No", int64_t{121}, 7); }},
      {"text in an item column",
       [](SaveWorld&, const fs::path& f) { SetField(f, "Save2", "Weight", std::string("heavy"), 3); }},
      {"item rows missing",
       [](SaveWorld&, const fs::path& f) {
         ChangeDatabase(f, [](platform::Database& db) {
           auto rows = db.Select("Save2");
           ASSERT_TRUE(rows);
           for (platform::DbRow& row : *rows) {
             row.Set("ID", std::string("别人"));
             ASSERT_FALSE(db.Update("Save2", row));
             // One row is enough: it now belongs to another ID, which leaves this character 119 of
             // the 120 rows a save needs.
             break;
           }
         });
       }},
  };
  for (const Damage& d : damages) {
    SaveWorld w;
    w.Create("张三");
    realm::ListCharacters(w.game);
    d.apply(w, w.SaveFile("张三"));
    realm::LoadGame(w.game, 0);
    EXPECT_TRUE(w.game.world.ShutdownRequested) << d.what;
    EXPECT_TRUE(w.game.character_files.playing.empty()) << d.what << ": nothing of the file is played";
    EXPECT_EQ(w.LastBox(), realm::kLoadFailureMessage) << d.what;
  }
}

}  // namespace
