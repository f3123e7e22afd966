// The panel against the demo world: every item and monster it offers exists there, and every
// place it moves to loads and puts the hero on a cell he may stand on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game.h"
#include "core/main_window.h"
#include "gm/cheat_lists.h"
#include "gm/cheat_panel.h"
#include "gm_fixture.h"
#include "items/item_table.h"
#include "items/monster_table.h"
#include "maps/map_grid.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_headless.h"
#include "saves/menu_start.h"
#include "world_builder.h"
#include "world_sources.h"

namespace gm_test {
namespace {

namespace fs = std::filesystem;

// The demo world built once with stand-in art.
class DemoWorldPanel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new realm_test::TempFolder();
    worldgen::ProblemList problems;
    worldgen::BuildOptions options;
    options.art = worldgen::ArtDetail::Minimal;
    built_ = !folder_->path().empty() &&
             worldgen::BuildWorld(worldgen::SourceTreeWorldFolder(), folder_->path(), options, problems);
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  void SetUp() override {
    ASSERT_TRUE(built_) << "the demo world does not build";
    realm::Services s;
    s.clock = clock_;
    s.random = std::make_shared<platform::ScriptedRandom>(std::vector<double>{}, 0.99);
    s.gfx = std::make_shared<platform::NullGfx>();
    s.window = window_;
    s.ui = std::make_shared<platform::Ui>(*window_, *s.gfx, *clock_);
    s.program_folder = folder_->path();
    game_ = std::make_unique<realm::Game>(std::move(s));
    realm::CreateMainWindow(*game_);
    realm::BuildGamePanels(*game_);
    game_->ui().Get("Form1").visible = true;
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
    ASSERT_TRUE(row.ok()) << row.error().message;
    EXPECT_TRUE(row->has_value()) << name;
  }
}

TEST_F(DemoWorldPanel, EveryOfferedMonsterIsAKindOfEveryDifficulty) {
  for (int difficulty = 1; difficulty <= 3; ++difficulty) {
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

}  // namespace
}  // namespace gm_test
