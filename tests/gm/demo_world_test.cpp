// The panel against the demo world: every item and monster it offers exists there, and every
// place it moves to loads and puts the hero on a cell he may stand on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game.h"
#include "flow/main_window.h"
#include "gm/cheat_lists.h"
#include "gm/cheat_panel.h"
#include "gm_fixture.h"
#include "items/inventory.h"
#include "items/item_table.h"
#include "maps/teleport.h"
#include "items/monster_table.h"
#include "core/map_grid.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_headless.h"
#include "flow/menu_start.h"
#include "world_builder.h"
#include "world_sources.h"

namespace gm_test {
namespace {

namespace fs = std::filesystem;

// The demo world built once with stand-in art.
class DemoWorldPanel : public ::testing::Test {
 protected:
  // Runs once for the whole suite, because building the world is shared work; the tests then use
  // the same folder. With an empty folder path the && skips the build and built_ stays false,
  // which SetUp reports in each test.
  static void SetUpTestSuite() {
    folder_ = new realm_test::TempFolder();
    worldgen::ProblemList problems;
    worldgen::BuildOptions options;
    options.art = worldgen::ArtDetail::Minimal;
    built_ = !folder_->path().empty() &&
             worldgen::BuildWorld(worldgen::SourceTreeWorldFolder(), folder_->path(), options, problems);
  }
  static void TearDownTestSuite() {
    // The suite owns this raw pointer, so it is released here, after the last test has finished
    // with the folder.
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on a half-built
    // world or a null game_.
    ASSERT_TRUE(built_) << "the demo world does not build";
    realm::Services s;
    s.clock = clock_;
    s.random = std::make_shared<platform::ScriptedRandom>(std::vector<double>{}, 0.99);
    s.gfx = std::make_shared<platform::NullGfx>();
    s.window = window_;
    // The window, graphics and clock are dereferenced here, so they must be set before this line.
    // The fixture keeps its own shared pointers to the clock and window, which outlive game_
    // because it is declared last and destroyed first.
    s.ui = std::make_shared<platform::Ui>(*window_, *s.gfx, *clock_);
    s.program_folder = folder_->path();
    game_ = std::make_unique<realm::Game>(std::move(s));
    realm::CreateMainWindow(*game_);
    realm::BuildGamePanels(*game_);
    game_->ui().Get("Form1").visible = true;
    // The Home key does nothing while the ID is empty, and a character already marked as a cheater
    // gets no notice, so these two lines let the panel open without a message box.
    game_->hero.ID = "阿强";
    game_->world.CheatAccount = true;
  }

  static realm_test::TempFolder* folder_;
  static bool built_;
  std::shared_ptr<platform::ManualClock> clock_ = std::make_shared<platform::ManualClock>(1000);
  std::shared_ptr<platform::HeadlessWindow> window_ = std::make_shared<platform::HeadlessWindow>();
  std::unique_ptr<realm::Game> game_;
};

realm_test::TempFolder* DemoWorldPanel::folder_ = nullptr;
bool DemoWorldPanel::built_ = false;

TEST_F(DemoWorldPanel, EveryOfferedItemIsInTheItemTable) {
  for (std::string_view name : realm::CheatItemNames()) {
    auto row = realm::LookupItem(*game_, name);
    // Two outcomes are kept apart: a row that is not ok means the lookup itself failed and ends
    // the test, while an ok row without a value means the table lacks the name, and the loop goes
    // on to report further ones.
    ASSERT_TRUE(row.ok()) << row.error().message;
    EXPECT_TRUE(row->has_value()) << name;
  }
}

TEST_F(DemoWorldPanel, EveryOfferedMonsterIsAKindOfEveryDifficulty) {
  for (int difficulty = 1; difficulty <= 3; ++difficulty) {
    // Set before the load, so each pass checks the table loaded under that difficulty.
    // LoadMonsterKinds returns an error when it fails, hence has_value() must be false.
    game_->world.Difficulty = difficulty;
    ASSERT_FALSE(realm::LoadMonsterKinds(*game_).has_value()) << difficulty;
    for (std::string_view name : realm::CheatMonsterNames()) {
      bool found = false;
      for (const realm::MonsterKind& k : game_->tables.MonsterKinds) found = found || k.MonName == name;
      EXPECT_TRUE(found) << name << " on difficulty " << difficulty;
    }
  }
}

TEST_F(DemoWorldPanel, EveryPlaceLoadsWithTheHeroOnAFreeCell) {
  realm::Game& g = *game_;
  ASSERT_FALSE(realm::LoadMonsterKinds(g).has_value());
  realm::ToggleCheatPanel(g);
  // One game visits the places in turn, so each move after the first starts from the map of the
  // place before it. kPlaces supplies the expected numbers: 镇安村, for instance, must end on main
  // map 2, sub-map 1, cell (41, 13).
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(g.ui().Choose("Cmap", p.name));
    ASSERT_TRUE(g.ui().Click("Command19"));
    EXPECT_EQ(g.world.MainMap, p.main_map);
    EXPECT_EQ(g.world.SubMap, 1);
    EXPECT_EQ(realm::HeroGridX(g.world), p.x);
    EXPECT_EQ(realm::HeroGridY(g.world), p.y);
    EXPECT_FALSE(g.map.Blocking(1, p.x, p.y).IsBlocked()) << "the map blocks the target";
  }
}

// 牛魔王's jade lies on the ground only until the hero leaves the cave; coming back after the
// kill without it (left, died, or the pick-up was refused) gives it again, once.
TEST_F(DemoWorldPanel, TheBullCaveGivesTheLostJadeBack) {
  realm::Game& g = *game_;
  ASSERT_FALSE(realm::LoadMonsterKinds(g).has_value());
  struct Case {
    const char* what;
    int killed;  // flag 33
    bool carried;
    int jades;
    bool king;
  };
  const Case cases[] = {
      {"before the kill: the king waits, no jade", 0, false, 0, true},
      {"after the kill, jade lost: given again", 1, false, 1, false},
      {"after the kill, jade carried: no second one", 1, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the bag so the count below comes from this pass alone; otherwise the jade given in
    // the second case would still be there in the third and make two.
    for (int s = realm::kBagFirst; s <= realm::kBagLast; ++s) g.hero.Items[static_cast<size_t>(s)] = {};
    g.hero.EventFlags[33] = c.killed;
    if (c.carried) realm::GiveItem(g, "镇墓玉石");
    // The first number joins main map and sub-map: 3601 is main map 36, sub-map 01, followed by
    // the target cell (20, 36).
    ASSERT_TRUE(realm::TeleportHero(g, "#MOVE 3601 20 36"));
    EXPECT_EQ(realm::CountBagItems(g, "镇墓玉石"), c.jades);
    bool king = false;
    for (int k = 1; k <= g.map.SlotCount; ++k) {
      const realm::MonsterSlot& m = g.map.Slots[static_cast<size_t>(k)];
      // Kind counts from 1 while the table counts from 0, so Kind 1 is row 0. The test for Kind >=
      // 1 comes first, as a slot with Kind 0 would otherwise index before the table.
      if (m.Kind >= 1 && g.tables.MonsterKinds[static_cast<size_t>(m.Kind - 1)].MonName == "牛魔王") king = true;
    }
    EXPECT_EQ(king, c.king);
    ASSERT_TRUE(realm::TeleportHero(g, "#MOVE 3501 64 51"));  // out again
  }
}

}  // namespace
}  // namespace gm_test
