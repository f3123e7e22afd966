// The difficulty panel and the game start on the demo world: which difficulties open, the
// monster kinds of the choice (with the expert raise), the start on the return point.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "flow/game_start.h"
#include "flow/main_window.h"
#include "flow/startup.h"
#include "core/shutdown.h"
#include "items/game_databases.h"
#include "items/monster_table.h"
#include "items/wrapped_database.h"
#include "maps/return_point.h"
#include "maps/teleport.h"
#include "platform/ui.h"
#include "saves/character_creation.h"
#include "saves/load_game.h"
#include "flow/menu_start.h"
#include "saves/save_file.h"
#include "support/headless_game.h"
#include "world_builder.h"

namespace {

using realm::SavedCharacter;

// A copy of the demo world `world` with a character "张三", loaded as the menu would, the
// difficulty panel shown.
struct StartWorld {
  // Prepares a world in an order the later steps rely on: files first, then window and panels,
  // then a character written to disk and read back. A failed copy only leaves built false, so each
  // test asserts on built before it touches the controls or the tables.
  explicit StartWorld(const std::filesystem::path& world, const std::function<void(SavedCharacter&)>& change = {}) {
    std::error_code ec;
    // The error_code overload reports a failed copy in ec instead of throwing, so it ends as built
    // == false. An empty path, which World() gives after a failed build, skips the copy and leaves
    // built false as well.
    if (!world.empty()) std::filesystem::copy(world, h.folder.path(), std::filesystem::copy_options::recursive, ec);
    built = !world.empty() && !ec;
    realm::CreateMainWindow(game);
    realm::BuildGamePanels(game);
    if (!built) return;
    EXPECT_FALSE(realm::CreateCharacterFile(game, "张三", "战士", false));
    auto read = realm::ReadSaveFile(realm::SaveFilePath(game, "张三"), "张三");
    EXPECT_TRUE(read);
    if (!read) return;
    // The change is made on this copy between reading and applying. The game therefore sees it as
    // if it had been loaded, while the save file keeps the character as created.
    SavedCharacter c = *read;
    if (change) change(c);
    realm::ApplyLoadedCharacter(game, c);
    realm::ShowDifficultyPanel(game);
    game.world.Running = true;  // as the render device's start leaves it
  }
  testsupport::HeadlessGame h;
  realm::Game& game = h.game;
  bool built = false;

  platform::Control& Get(std::string_view name) { return h.ui->Get(name); }

  // Ends the game from inside the main loop, as the quit entry would, at the first tick of a
  // timer of `ms` after a pass has run.
  void StopAfter(uint32_t ms) {
    // RunTopLoop returns control to the test only once the game is shut down, so this timer has to
    // be in place before the loop is entered.
    platform::Control& timer = h.ui->Add(Get("Form1"), platform::ControlKind::Timer, "TestStop", 0, 0, 0, 0);
    timer.on_timer = [this] {
      // Ticks that come before the first pass are ignored. Without this condition a slow start
      // could be shut down before the main loop had run at all, and the checks on PassStart would
      // fail.
      if (game.world.PassStart != 0) realm::Shutdown(game);
    };
    timer.SetTimer(ms, true);
  }

  // The kinds of a monster table as stored, without the expert raise.
  std::vector<realm::MonsterKind> StoredKinds(int difficulty) {
    std::vector<realm::MonsterKind> kinds;
    // The kinds leave the callback through the captured vector, because its return value carries
    // only the status, with nullopt for success. A failed read returns an empty vector, which
    // callers have to rule out before comparing.
    realm::ReadWrappedDatabase(game.Path(realm::kMonsterDbPath),
                               [&](const platform::Database& db) -> platform::DbStatus {
                                 auto read = realm::ReadMonsterKinds(db, realm::MonsterTableName(difficulty), false);
                                 if (!read) return read.error();
                                 kinds = *read;
                                 return std::nullopt;
                               });
    return kinds;
  }
};

// The demo world is built once per suite; every test plays on its own copy of it.
class OnTheDemoWorld : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    built_ = new testsupport::ScratchFolder;
    // On failure the pointer goes back to null, so World() is empty and each test stops at its own
    // assertion on built.
    if (!worldgen::BuildFixtureWorld(built_->path())) {
      delete built_;
      built_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete built_;
    built_ = nullptr;
  }
  // The built world; empty when the build failed.
  static std::filesystem::path World() { return built_ ? built_->path() : std::filesystem::path(); }

 private:
  static testsupport::ScratchFolder* built_;
};

testsupport::ScratchFolder* OnTheDemoWorld::built_ = nullptr;

// Both suites inherit the static set-up, so it runs once for each of them and the world is built
// twice. They can share the one static pointer because suites run one after the other and the
// tear-down clears it.
class DifficultyPanel : public OnTheDemoWorld {};
class GameStart : public OnTheDemoWorld {};

// A new character without the event flag finds both higher difficulties closed. The clicks are
// delivered, but the panel stays, no monster table is read and no choice is recorded.
TEST_F(DifficultyPanel, ClosedDifficultiesNeitherChangeTheirPictureNorStart) {
  StartWorld w(World());
  ASSERT_TRUE(w.built);
  for (const char* name : {"I_Hd", "I_vHd"}) {
    // The picture is read before the click, so one swapped by either the press or the release
    // would show up in the comparison.
    const platform::TextureId picture = w.Get(name).picture;
    ASSERT_TRUE(w.h.ui->Click(name));
    EXPECT_EQ(w.Get(name).picture, picture) << name;
    EXPECT_TRUE(w.Get("PLevel").visible) << name;
  }
  EXPECT_TRUE(w.game.tables.MonsterKinds.empty());
  EXPECT_FALSE(realm::DifficultyOpen(w.game, 2));
  EXPECT_FALSE(w.game.world.DifficultyChosen);
}

// Follows a start through its two stages: the click only sets StartRequested, and RunTopLoop then
// takes the request, prepares the game and enters the main loop. Flag 20 at 1 opens difficulty 2
// but not 3.
TEST_F(DifficultyPanel, WithFlagTwentyAtOneHardStartsAndVeryHardDoesNothing) {
  StartWorld w(World(), [](SavedCharacter& c) { c.hero.EventFlags[20] = 1; });
  ASSERT_TRUE(w.built);
  ASSERT_TRUE(w.h.ui->Click("I_vHd"));
  EXPECT_TRUE(w.Get("PLevel").visible);
  w.StopAfter(200);
  ASSERT_TRUE(w.h.ui->Click("I_Hd"));
  EXPECT_TRUE(w.game.tables.MonsterKinds.empty()) << "the release only asks for the start";
  ASSERT_TRUE(w.game.world.StartRequested);
  realm::RunTopLoop(w.game);
  EXPECT_FALSE(w.game.world.StartRequested);
  EXPECT_TRUE(w.game.world.ShutdownRequested);
  EXPECT_EQ(w.game.world.Difficulty, 2);
  EXPECT_TRUE(w.game.world.DifficultyChosen) << "the body's offsets are read again only when it changes";
  EXPECT_FALSE(w.Get("PLevel").visible);
  const auto stored = w.StoredKinds(2);
  // Two empty tables would agree with each other, so the reference is checked first.
  ASSERT_FALSE(stored.empty());
  ASSERT_EQ(w.game.tables.MonsterKinds.size(), stored.size());
  for (size_t k = 0; k < stored.size(); ++k) {
    EXPECT_EQ(w.game.tables.MonsterKinds[k].MonName, stored[k].MonName);
    EXPECT_EQ(w.game.tables.MonsterKinds[k].Hp, stored[k].Hp) << "no raise for an ordinary character";
  }
  // Collects the text of the boxes shown so far, so that a failure of the last check also tells
  // what the game reported on its way.
  std::string boxes;
  for (const auto& r : w.h.ui->ModalHistory()) boxes += r.request.text + "\n";
  EXPECT_NE(w.game.world.PassStart, 0u) << "the main loop ran; boxes: " << boxes;
}

TEST_F(DifficultyPanel, FlagTwentyAtTwoOpensEveryDifficulty) {
  StartWorld w(World(), [](SavedCharacter& c) { c.hero.EventFlags[20] = 2; });
  ASSERT_TRUE(w.built);
  // Asks the rule directly for all three difficulties; the click below then takes only the highest
  // one through a real start.
  for (int d = 1; d <= 3; ++d) EXPECT_TRUE(realm::DifficultyOpen(w.game, d)) << d;
  w.StopAfter(100);
  ASSERT_TRUE(w.h.ui->Click("I_vHd"));
  realm::RunTopLoop(w.game);
  EXPECT_EQ(w.game.world.Difficulty, 3);
  EXPECT_NE(w.game.world.PassStart, 0u) << "the main loop ran";
}

// The title in M[20] turns on ExpertMode when the character is applied. PrepareGame then loads the
// kinds raised by half, and they are compared with the same table read without the raise.
TEST_F(GameStart, AnExpertMeetsMonstersWithHalfAgainTheirHp) {
  StartWorld w(World(), [](SavedCharacter& c) { c.hero.M[20] = "专家"; });
  ASSERT_TRUE(w.built);
  ASSERT_TRUE(w.game.world.ExpertMode);
  // The panel and the top loop are bypassed here, so the test sets the difficulty that PrepareGame
  // reads its table by.
  w.game.world.Difficulty = 1;
  realm::PrepareGame(w.game);
  const auto stored = w.StoredKinds(1);
  ASSERT_EQ(w.game.tables.MonsterKinds.size(), stored.size());
  bool odd_seen = false;
  for (size_t k = 0; k < stored.size(); ++k) {
    const int hp = stored[k].Hp;
    // Integer division drops the remainder: an Hp of 15 becomes 15 + 7 = 22, not 23.
    EXPECT_EQ(w.game.tables.MonsterKinds[k].Hp, hp + hp / 2) << stored[k].MonName;
    // Even values would pass whichever way the half were rounded. The flag also fails the test
    // when both tables are empty and the loop never runs.
    odd_seen |= hp % 2 == 1;
  }
  EXPECT_TRUE(odd_seen) << "an odd Hp shows that the half is rounded down";
}

// The saved place (map 1, sub map 2, cell 30, 31) and the return point (map 1, sub map 1, cell 14,
// 15) differ in sub map and cell, so a start on the saved place cannot pass.
TEST_F(GameStart, TheHeroStartsOnTheReturnPointWhereverHeWasSaved) {
  StartWorld w(World(), [](SavedCharacter& c) {
    c.MainMap = 1;
    c.SubMap = 2;
    c.hero.X = 30;
    c.hero.Y = 31;
    c.hero.GoMain = 1;
    c.hero.GoSub = 1;
    c.hero.GoX = 14;
    c.hero.GoY = 15;
  });
  ASSERT_TRUE(w.built);
  // Main and sub map are written as two digits each and joined, so 1 and 1 give 0101; the cell
  // follows unpadded.
  EXPECT_EQ(realm::ReturnPointLine(w.game.hero), "#move 0101 14 15");
  realm::PrepareGame(w.game);
  EXPECT_EQ(w.game.world.MainMap, 1);
  EXPECT_EQ(w.game.world.SubMap, 1);
  EXPECT_EQ(realm::HeroGridX(w.game.world), 14);
  EXPECT_EQ(realm::HeroGridY(w.game.world), 15);
  EXPECT_EQ(w.game.hero.EventFlags[19], 1) << "the opening story has been shown";
  EXPECT_TRUE(w.Get("PBkDown1").visible);
}

TEST_F(GameStart, RegenerationFollowsTheNaturalForceSkill) {
  // Only the last character of the slot counts: 0 to 3 choose an interval, whatever stands in
  // front, as F11 and SP3 show. A 9 matches none of them and leaves the interval alone.
  const std::pair<const char*, int> cases[] = {
      {"??0", 8000}, {"F11", 6000}, {"??2", 5000}, {"SP3", 3500}, {"??9", 1234}};
  for (const auto& [slot, interval] : cases) {
    StartWorld w(World(), [&](SavedCharacter& c) { c.hero.M[6] = slot; });
    ASSERT_TRUE(w.built);
    // A value that none of the four levels sets, so the last case can tell an untouched interval
    // from one that was written.
    w.game.combat.RegenInterval = 1234;
    realm::PrepareGame(w.game);
    EXPECT_EQ(w.game.combat.RegenInterval, interval) << slot;
  }
}

TEST_F(GameStart, TheSkillPanelKeepsOnlyTheClassSkills) {
  StartWorld w(World());
  ASSERT_TRUE(w.built);
  platform::Control& pmc = w.h.ui->Add(w.Get("Form1"), platform::ControlKind::Panel, "Pmc", 0, 0, 100, 100);
  // The character is a 战士, for whom skill 1 stays and 7 and 12 are hidden. ArrayName builds the
  // names looked up below, such as McI(1).
  for (int k : {1, 7, 12}) {
    w.h.ui->Add(pmc, platform::ControlKind::Image, platform::Ui::ArrayName("McI", k), 0, 0, 10, 10);
    w.h.ui->Add(pmc, platform::ControlKind::Label, platform::Ui::ArrayName("Lsp", k), 0, 0, 10, 10);
  }
  w.h.ui->Add(pmc, platform::ControlKind::Line, "Line22", 0, 0, 10, 10);
  w.h.ui->Add(pmc, platform::ControlKind::Line, "Line11", 0, 0, 10, 10);
  realm::PrepareGame(w.game);
  EXPECT_TRUE(w.Get("McI(1)").visible);
  EXPECT_FALSE(w.Get("McI(7)").visible);
  EXPECT_FALSE(w.Get("Lsp(12)").visible);
  EXPECT_FALSE(w.Get("Line22").visible);
  EXPECT_TRUE(w.Get("Line11").visible);
}

}  // namespace
