// Saves that players copy, edit and share: read in memory, never written by a read, safe to use
// from two running copies, out-of-range values held where they come in, and the files of an
// older version's interrupted work cleaned away.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/screen_messages.h"
#include "core/game.h"
#include "items/character_classes.h"
#include "items/character_levels.h"
#include "items/inventory.h"
#include "core/player_character.h"
#include "items/value_limits.h"
#include "items/wrapped_database.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/tcp_loopback.h"
#include "saves/character_list.h"
#include "saves/leftover_files.h"
#include "saves/load_game.h"
#include "saves/save_game.h"
#include "saves/save_writer.h"
#include "saves_fixture.h"

namespace {

namespace fs = std::filesystem;
using savestest::SaveWorld;

// The tests below do not look at the saving time, so any fixed moment serves.
constexpr platform::LocalDateTime kNow{2024, 1, 2, 3, 4, 5};

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // A folder is read in no fixed order, so the names are sorted before they are compared with a
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

std::string Bytes(const fs::path& file) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(file, bytes)) << file;
  return bytes;
}

// Sets `Save1` columns of a save directly, as a hand-edited file would hold them.
void EditCharacterRow(const fs::path& file, const std::vector<platform::DbField>& values) {
  // Goes past the save writer, so the values reach the file just as given and the reader is what
  // has to hold them. Columns not named keep their contents.
  auto status = realm::UpdateWrappedDatabase(file, [&](platform::Database& db) -> platform::DbStatus {
    auto rows = db.Select("Save1");
    if (!rows) return rows.error();
    // `front` needs at least one row, so this works on a save that has its character row.
    for (const auto& [column, value] : values) rows->front().Set(column, value);
    return db.Update("Save1", rows->front());
  });
  ASSERT_FALSE(status) << status->message;
}

bool Shown(const realm::Game& game, std::string_view prefix) {
  for (const realm::ScreenMessage& m : game.combat.Messages) {
    // Searching from position 0 backwards can match just at the start, which makes this a prefix
    // test. The rest of the text may vary.
    if (m.Text.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// Runs `work` in a child process in which no file can grow beyond `bytes` (writes fail with
// EFBIG, as in a folder the player cannot write to, also for root); returns its exit status.
template <class Work>
int RunWithFileSizeLimit(rlim_t bytes, Work work) {
  // The limit is set in a child because it would otherwise stay on the test process and break the
  // writes of later tests.
  const pid_t child = ::fork();
  if (child == 0) {
    // Without this the first write beyond the limit would kill the child by signal, and the code
    // under test would not get to see the error.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // 100 stands for a child that was ended by a signal, so it must stay apart from the codes `work`
  // returns. Those have to fit 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(SaveValues, OutOfRangeValuesAreHeldWhenReadAndThePlayerIsTold) {
  SaveWorld w;
  w.Create("张三");
  const fs::path file = w.SaveFile("张三");
  EditCharacterRow(file, {{"Level", int64_t{99999}},
                          {"Direction", int64_t{9}},
                          {"HP", int64_t{2147483647}},
                          {"HpMax", int64_t{2147483647}},
                          {"Et7", int64_t{-2147483648}},
                          {"X", int64_t{-2147483648}},
                          {"GoX", int64_t{500}},
                          {"GoSub", int64_t{0}}});
  auto read = realm::ReadSaveFile(file, "张三");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->hero.Level, realm::kMaxLevel);
  EXPECT_EQ(read->Facing, realm::kStartFacing);
  EXPECT_EQ(read->hero.HP, realm::kMaxOutsideValue);
  EXPECT_EQ(read->hero.HpMax, realm::kMaxOutsideValue);
  EXPECT_EQ(read->hero.EventFlags[7], -realm::kMaxOutsideValue);
  EXPECT_EQ(read->hero.X, 13);
  EXPECT_EQ(read->Corrected, (std::vector<std::string>{"等级", "角色属性", "剧情进度", "朝向", "位置"}));
  // The return point is checked when the game enters it, against the map's own count.
  EXPECT_EQ(read->hero.GoX, 500);

  realm::ApplyLoadedCharacter(w.game, *read);
  EXPECT_TRUE(Shown(w.game, "存档中的数值超出范围，已修正：等级、角色属性、剧情进度、朝向、位置"));
  // The experience bar and the panel's texts work on the held level.
  EXPECT_EQ(realm::LevelCost(w.game.hero.Level), int64_t{120} * 120 * 10);
  EXPECT_EQ(realm::LevelCost(99999), int64_t{99999} * 99999 * 10);
}

TEST(SaveValues, DebtsAreKept) {
  // A script may take more gold or points than the hero has; the save keeps the debt.
  SaveWorld w;
  w.Create("张三");
  const fs::path file = w.SaveFile("张三");
  EditCharacterRow(
      file, {{"Money", int64_t{-50}}, {"Bank", int64_t{-7}}, {"LevelPoint", int64_t{-4}}, {"SpPoint", int64_t{-1}}});
  auto read = realm::ReadSaveFile(file, "张三");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->hero.Money, -50);
  EXPECT_EQ(read->hero.Bank, -7);
  EXPECT_EQ(read->hero.LevelPoint, -4);
  EXPECT_EQ(read->hero.SpPoint, -1);
  EXPECT_TRUE(read->Corrected.empty());
}

TEST(SaveValues, ItemsThatWouldSellForNegativeGoldOrWeighLessThanNothingAreHeld) {
  SaveWorld w;
  w.Create("张三");
  const fs::path file = w.SaveFile("张三");
  auto status = realm::UpdateWrappedDatabase(file, [&](platform::Database& db) -> platform::DbStatus {
    auto rows = db.Select("Save2", {{"No", int64_t{5}}});
    if (!rows) return rows.error();
    rows->front().Set("Money", int64_t{-900});
    rows->front().Set("Weight", int64_t{-2147483648});
    rows->front().Set("DfMax", int64_t{2147483647});
    return db.Update("Save2", rows->front());
  });
  ASSERT_FALSE(status) << status->message;
  auto read = realm::ReadSaveFile(file, "张三");
  ASSERT_TRUE(read) << read.error().message;
  EXPECT_EQ(read->hero.Items[5].Money, -1) << "-1 is the mark of an item that cannot be sold";
  EXPECT_EQ(read->hero.Items[5].Weight, 0);
  EXPECT_EQ(read->hero.Items[5].DfMax, realm::kMaxOutsideValue) << "ten worn items and the hero sum within 32 bits";
  EXPECT_EQ(read->Corrected, std::vector<std::string>{"物品"});
}

TEST(SaveFiles, ReadingWritesNothingAndSavingWritesOnlyTheSave) {
  SaveWorld w;
  w.Create("张三");
  const fs::path file = w.SaveFile("张三");
  const fs::path folder = file.parent_path();
  const std::string before = Bytes(file);
  // The time is compared as well as the bytes, since writing the same contents again would leave
  // the bytes equal.
  const auto written = fs::last_write_time(file);
  ASSERT_TRUE(realm::ReadSaveFile(file, "张三"));
  realm::ListCharacters(w.game);
  EXPECT_EQ(Bytes(file), before);
  EXPECT_EQ(fs::last_write_time(file), written);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"张三.xjs"});

  auto read = realm::ReadSaveFile(file, "张三");
  ASSERT_TRUE(read);
  realm::SavedCharacter c = *read;
  c.hero.Money = 4321;
  ASSERT_FALSE(realm::WriteSaveFile(file, c, realm::SaveScope::Everything, kNow));
  // A temporary or journal file left in the folder would appear as a second name.
  EXPECT_EQ(Names(folder), std::vector<std::string>{"张三.xjs"});
  EXPECT_EQ(realm::ReadSaveFile(file, "张三")->hero.Money, 4321);
}

TEST(SaveFiles, AFolderThatCannotBeWrittenStillContinuesACharacterAndSavingSaysWhy) {
  SaveWorld w;
  w.Create("张三");
  const fs::path file = w.SaveFile("张三");
  const std::string before = Bytes(file);
  // In the child nothing can be written: the character loads, the game goes on, the save fails
  // with a message that gives the reason.
  const int status = RunWithFileSizeLimit(0, [&] {
    auto read = realm::ReadSaveFile(file, "张三");
    if (!read) return 1;
    realm::ApplyLoadedCharacter(w.game, *read);
    w.game.hero.Money = 999;
    if (realm::SaveGame(w.game)) return 2;
    if (w.game.combat.Messages[1].Text != "存档失败！存档文件夹无法写入") return 3;
    if (w.game.log().Lines().back().find("File too large") == std::string::npos) return 4;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Bytes(file), before);
  EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"张三.xjs"});
}

TEST(SaveFiles, TwoRunningCopiesReadingAndSavingOneSaveNeverFail) {
  SaveWorld w;
  w.Create("张三");
  const fs::path file = w.SaveFile("张三");
  constexpr int kRounds = 40;
  // Each copy loads, changes and saves the same character, over and over; whatever the other
  // does in between, every read finds a whole save and every save lands.
  auto copy = [&](int which) {
    // Processes are used rather than threads, so the two share nothing but the file, like two
    // started programs.
    const pid_t child = ::fork();
    if (child == 0) {
      for (int round = 0; round < kRounds; ++round) {
        auto read = realm::ReadSaveFile(file, "张三");
        // The tens digit tells the step and the last digit the copy: 11 is a failed read by copy
        // 1, 22 a failed write by copy 2, and 31 a failed summary by copy 1.
        if (!read) ::_exit(10 + which);
        realm::SavedCharacter c = *read;
        // The money tells who wrote a save and when: copy 1 writes 1000 to 1039 and copy 2 writes
        // 2000 to 2039.
        c.hero.Money = which * 1000 + round;
        if (realm::WriteSaveFile(file, c, realm::SaveScope::Everything, kNow)) ::_exit(20 + which);
        if (!realm::ReadCharacterSummary(file)) ::_exit(30 + which);
      }
      ::_exit(0);
    }
    return child;
  };
  // Both are started before the first wait, or they would run one after the other.
  const pid_t a = copy(1), b = copy(2);
  for (pid_t child : {a, b}) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "copy " << (child == a ? 1 : 2);
  }
  auto last = realm::ReadSaveFile(file, "张三");
  ASSERT_TRUE(last);
  // Whichever copy saved last did so in its last round, so the file holds 1039 or 2039. An earlier
  // round's number would mean that a save was lost.
  EXPECT_TRUE(last->hero.Money == 1000 + kRounds - 1 || last->hero.Money == 2000 + kRounds - 1) << last->hero.Money;
  EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"张三.xjs"});
}

TEST(CharacterDeletion, ABackupsLineDeletesOnlyTheBackup) {
  SaveWorld w;
  w.Create("老王");
  const fs::path original = w.SaveFile("老王");
  const fs::path backup = original.parent_path() / "老王备份.xjs";
  fs::copy_file(original, backup);
  realm::ListCharacters(w.game);
  platform::Control& list = w.Get("IdList");
  ASSERT_EQ(list.ListCount(), 2);
  ASSERT_EQ(realm::ListedCharacterFile(w.game, 1), backup);
  // Both lines show the same name, so the name cannot tell which file to delete. The file has to
  // be found by the line's index.
  EXPECT_EQ(realm::NameFromListLine(list.ItemText(1)), "老王") << "the backup shows its ID";

  ASSERT_TRUE(w.h.ui->Choose("IdList", 1));
  // The deletion asks first, so the answer is set before the click.
  w.answer = platform::MsgResult::Ok;
  ASSERT_TRUE(w.h.ui->Click("Command3"));
  EXPECT_FALSE(fs::exists(backup));
  EXPECT_TRUE(fs::exists(original));
  ASSERT_EQ(list.ListCount(), 1);
  EXPECT_EQ(realm::ListedCharacterFile(w.game, 0), original);
}

// A backup whose ID repeats another save's: continuing or trading its line reads the backup and
// saves back into it; the original is never touched.
TEST(CharacterFiles, ABackupsLineIsPlayedAndTradedAsTheBackup) {
  // `enter` runs with the backup's line already chosen, and `save` is the kind of save that way of
  // playing uses. The checks below are the same for both.
  struct Way {
    const char* what;
    std::function<void(SaveWorld&)> enter;  // from the chosen line into play
    std::function<bool(SaveWorld&)> save;
  } ways[] = {
      {"故事继续", [](SaveWorld& w) { ASSERT_TRUE(w.h.ui->Click("Command2")); },
       [](SaveWorld& w) { return realm::SaveGame(w.game); }},
      {"江湖买卖",
       [](SaveWorld& w) {
         // Trading needs a connection. One end of a loopback pair takes its place, so no second
         // program has to run.
         w.game.sys.net = platform::MakeLoopbackPair().a;
         ASSERT_TRUE(w.h.ui->Click("Command4"));
         ASSERT_TRUE(w.h.ui->Click("Form1.Command15"));
         ASSERT_TRUE(w.game.trade.open) << w.LastBox();
       },
       [](SaveWorld& w) { return realm::SaveItemsOnly(w.game); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.what);
    SaveWorld w;
    w.Create("老王");
    const fs::path original = w.SaveFile("老王");
    const fs::path backup = original.parent_path() / "老王备份.xjs";
    auto copy = realm::ReadSaveFile(original, "老王");
    ASSERT_TRUE(copy);
    // Just the backup gets this item. Both files carry the same ID, so the item is what shows
    // which one was read.
    copy->hero.Items[realm::kBagFirst].Name = "备份里的刀";
    fs::copy_file(original, backup);
    // The copied file is there first and the changed character is then written into it, which
    // leaves the original as created.
    auto written = realm::WriteSaveFile(backup, *copy, realm::SaveScope::Everything, kNow);
    ASSERT_FALSE(written) << written->message;
    const std::string original_bytes = Bytes(original);
    realm::ListCharacters(w.game);
    ASSERT_EQ(realm::ListedCharacterFile(w.game, 1), backup);
    ASSERT_TRUE(w.h.ui->Choose("IdList", 1));

    way.enter(w);
    EXPECT_EQ(w.game.hero.ID, "老王");
    EXPECT_EQ(w.game.hero.Items[realm::kBagFirst].Name, "备份里的刀") << "the backup was read";
    // The change is made to an item and not to the money, because the trade's way saves items
    // alone.
    w.game.hero.Items[realm::kBagFirst + 1].Name = "新得的刀";
    ASSERT_TRUE(way.save(w));
    auto after = realm::ReadSaveFile(backup, "老王");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->hero.Items[realm::kBagFirst + 1].Name, "新得的刀") << "saved into the backup";
    EXPECT_EQ(Bytes(original), original_bytes) << "the original is untouched";
  }
}

TEST(CharacterDeletion, AFailedDeletionIsShownAndKeepsTheLine) {
  SaveWorld w;
  w.Create("张三");
  realm::ListCharacters(w.game);
  // The listed file became something that cannot be removed (a folder that is not empty).
  const fs::path file = w.SaveFile("张三");
  fs::remove(file);
  fs::create_directories(file / "inside");
  ASSERT_TRUE(w.h.ui->Choose("IdList", 0));
  w.answer = platform::MsgResult::Ok;
  ASSERT_TRUE(w.h.ui->Click("Command3"));
  // The player reads the game's words; the system's own text goes to the log.
  EXPECT_EQ(w.LastBox(), "无法删除存档文件：存档文件正被使用或无法访问");
  ASSERT_FALSE(w.game.log().Lines().empty());
  EXPECT_NE(w.game.log().Lines().back().find("not empty"), std::string::npos) << w.game.log().Lines().back();
  EXPECT_EQ(w.Get("IdList").ListCount(), 1);
  EXPECT_TRUE(fs::exists(file));
}

TEST(LeftoverFiles, AnOlderVersionsScratchFilesGoAtStartButAnotherCopysFreshTemporaryStays) {
  SaveWorld w;
  w.Create("张三");
  const fs::path save_folder = w.SaveFile("张三").parent_path();
  const fs::path data_folder = w.game.Path("\\Date\\rpg\\21.dat").parent_path();
  const std::vector<fs::path> leftovers = {
      save_folder / "张三.xjs.reading",
      save_folder / "张三.xjs.saving",
      save_folder / "张三.xjs.saving-journal",
      save_folder / "张三.XJS.creating",
      save_folder / ".张三.xjs.a1B2c3",
      data_folder / ".21.dat.Zz9yX8",
      w.game.sys.program_folder / ".Config.cfg.q1w2e3",
  };
  for (const fs::path& p : leftovers) {
    testsupport::WriteTestFile(p, "half");
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(1));
  }
  const std::vector<fs::path> kept = {
      save_folder / ".张三.xjs.k4L5m6",  // young: another copy may be writing it right now
      save_folder / "notes.reading",     // not a save's scratch file
      save_folder / ".hidden",
  };
  for (const fs::path& p : kept) testsupport::WriteTestFile(p, "keep");

  const auto removed = realm::RemoveLeftoverFiles(w.game);
  EXPECT_EQ(removed.size(), leftovers.size());
  for (const fs::path& p : leftovers) EXPECT_FALSE(fs::exists(p)) << p;
  for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
  EXPECT_TRUE(fs::exists(w.SaveFile("张三")));
}

}  // namespace
