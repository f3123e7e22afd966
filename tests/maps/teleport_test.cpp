#include "maps/teleport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/game.h"
#include "flow/main_window.h"
#include "map_fixture.h"
#include "map_writer.h"
#include "core/map_grid.h"
#include "maps/map_loading.h"
#include "maps/minimap.h"
#include "maps/sub_map_entry.h"
#include "canvas.h"
#include "image_codecs.h"
#include "platform/paths.h"
#include "flow/menu_start.h"

namespace realm {
namespace {

namespace fs = std::filesystem;
using maps_test::EmptySubMap;
using maps_test::MakeGame;
using maps_test::TempFolder;

// A world of two main maps: 1 has a town (blocked cell at (5, 5)) and a field; 2 has three
// sub-maps. Minimap pictures exist for 0101 only.
class Teleport : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmp.path().empty());
    SubMapSource town = EmptySubMap("小镇", 200, 200);
    town.Set(5, 5, 3, "0");
    town.Set(6, 6, 3, "N老人1001");
    SubMapSource field = EmptySubMap("野外", 50, 60);
    field.Set(7, 7, 3, "0-");
    ASSERT_TRUE(WriteMainMap(tmp.path(), 1, {town, field}));
    ASSERT_TRUE(WriteMainMap(tmp.path(), 2,
                             {EmptySubMap("岛一", 10, 10), EmptySubMap("岛二", 20, 20), EmptySubMap("岛三", 30, 30)}));
    ASSERT_TRUE(
        platform::WriteFileAtomic(tmp.path() / "map" / "0101.dat", worldgen::EncodeBmp24(worldgen::Canvas(4, 4))));
    game = MakeGame(tmp.path());
    ASSERT_TRUE(LoadMainMap(*game, 1).ok);
    ASSERT_TRUE(EnterSubMap(*game, 1));
  }
  const CellEffect& FirstCellEffect() { return game->combat.CellEffects[1]; }
  const ScreenMessage& FirstMessage() { return game->combat.Messages[1]; }

  TempFolder tmp;
  std::unique_ptr<Game> game;
};

TEST_F(Teleport, MoveMeKeepsMonstersAndGroundItems) {
  game->map.SetOccupancy(30, 40, OccupancyCode::Monster(1));
  game->map.Slots[1].Hp = 17;
  game->map.SlotCount = 1;
  game->map.SetGroundItemGrid(31, 41, 3);
  game->map.SetCorpseGrid(32, 42, 2);

  ASSERT_TRUE(TeleportHero(*game, "#move ME 20 30"));
  EXPECT_EQ(game->world.ViewX, 12);
  EXPECT_EQ(game->world.ViewY, 22);
  EXPECT_EQ(HeroGridX(game->world), 20);
  EXPECT_EQ(HeroGridY(game->world), 30);
  EXPECT_EQ(game->map.Occupancy(30, 40), OccupancyCode::Monster(1));
  EXPECT_EQ(game->map.Slots[1].Hp, 17);
  EXPECT_EQ(game->map.SlotCount, 1);
  EXPECT_EQ(game->map.GroundItemGrid(31, 41), 3);
  EXPECT_EQ(game->map.CorpseGrid(32, 42), 2);
  // The minimap follows, and the sparkle starts above the hero.
  EXPECT_EQ(game->map.Minimap.Left, -50);
  EXPECT_EQ(game->map.Minimap.Top, -100);
  EXPECT_EQ(FirstCellEffect().Type, 10);
  EXPECT_EQ(FirstCellEffect().X, 8);
  EXPECT_EQ(FirstCellEffect().Y, 8);
}

TEST_F(Teleport, WordsAreTakenLikeScriptArguments) {
  // Letter case of the whole line is free; numbers keep their integer part.
  ASSERT_TRUE(TeleportHero(*game, "#MOVE me 20.9 30abc"));
  EXPECT_EQ(game->world.ViewX, 12);
  EXPECT_EQ(game->world.ViewY, 22);
}

TEST_F(Teleport, WithinTheMainMapReadsNoMapFile) {
  // With the archive and the count file gone, only a teleport that reads nothing works.
  fs::remove(tmp.path() / "Vud.dll");
  fs::remove(tmp.path() / "map" / "1.Mxx");
  game->map.SetGroundItemGrid(3, 3, 4);

  ASSERT_TRUE(TeleportHero(*game, "#move 0102 10 12"));
  EXPECT_EQ(game->world.MainMap, 1);
  EXPECT_EQ(game->world.SubMap, 2);
  EXPECT_EQ(game->world.ViewX, 2);
  EXPECT_EQ(game->world.ViewY, 4);
  EXPECT_TRUE(game->map.Occupancy(7, 7).IsBlocked());
  EXPECT_TRUE(game->map.Occupancy(5, 5).IsFree());
  EXPECT_EQ(game->map.GroundItemGrid(3, 3), 0);
  EXPECT_EQ(game->map.Minimap.Picture, "");  // no picture for 0102
}

TEST_F(Teleport, ToAnotherMainMapReadsAllItsSubMaps) {
  ASSERT_TRUE(TeleportHero(*game, "#move 0202 15 16"));
  EXPECT_EQ(game->world.MainMap, 2);
  EXPECT_EQ(game->world.SubMap, 2);
  EXPECT_EQ(game->map.SubMapCount, 3);
  const char* names[] = {"", "岛一", "岛二", "岛三"};
  for (int s = 1; s <= 3; ++s) {
    EXPECT_EQ(game->map.SubMapName[s], names[s]);
    EXPECT_EQ(game->map.SubMapWidth[s], s * 10);
    EXPECT_FALSE(fs::exists(tmp.path() / "map" / ("020" + std::to_string(s) + ".map"))) << "nothing is extracted";
  }
  // The old main map is gone.
  EXPECT_TRUE(game->map.Blocking(1, 5, 5).IsFree());
  EXPECT_EQ(game->world.ViewX, 7);
  EXPECT_EQ(game->world.ViewY, 8);
}

TEST_F(Teleport, EnteringASubMapShowsItsMinimapPicture) {
  ASSERT_TRUE(TeleportHero(*game, "#move 0102 10 10"));
  EXPECT_EQ(game->map.Minimap.Picture, "");
  ASSERT_TRUE(TeleportHero(*game, "#move 0101 10 10"));
  EXPECT_EQ(game->map.Minimap.Picture, "map\\0101.dat");
  EXPECT_TRUE(game->map.Occupancy(5, 5).IsBlocked());
  EXPECT_TRUE(game->map.Occupancy(6, 6).IsBlocked());
}

// With the game's controls present, the minimap image takes the picture and follows the hero.
TEST_F(Teleport, MinimapControlFollowsTheHero) {
  auto ui_game = maps_test::MakeUiGame(tmp.path());
  platform::Ui& ui = ui_game->ui();
  CreateMainWindow(*ui_game);
  BuildGamePanels(*ui_game);
  platform::Control& box = ui.Get("Pminimap");
  platform::Control& image = ui.Get("Iminimap");
  worldgen::Canvas picture(250, 200);
  picture.Fill(worldgen::Rgb(10, 200, 10));
  ASSERT_TRUE(platform::WriteFileAtomic(tmp.path() / "map" / "0101.dat", worldgen::EncodeBmp24(picture)));
  platform::Control& side = ui.Get("Psys2");
  // The load hides the frames, the minimap box and the side panel, and shows all but the
  // side panel again.
  ASSERT_TRUE(LoadMainMap(*ui_game, 1).ok);
  for (const char* frame : {"PbkUp", "PbkLeft", "PbkRight", "PbkDown2", "PBkDown1"})
    EXPECT_TRUE(ui.Get(frame).visible) << frame;
  EXPECT_TRUE(box.visible);
  EXPECT_FALSE(side.visible);
  side.visible = true;
  ASSERT_TRUE(TeleportHero(*ui_game, "#move 0101 20 30"));
  EXPECT_FALSE(side.visible);  // entering a sub-map hides it too
  EXPECT_NE(image.picture, platform::TextureId::None);
  EXPECT_EQ(image.width, 250);
  EXPECT_EQ(image.height, 200);
  EXPECT_EQ(image.left, -50);
  EXPECT_EQ(image.top, -100);
  ASSERT_TRUE(TeleportHero(*ui_game, "#move 0102 9 11"));
  EXPECT_EQ(image.picture, platform::TextureId::None);
  EXPECT_EQ(image.left, 5);
  EXPECT_EQ(image.top, -5);
}

// Targets that cannot be reached: the hero stays, the map stays, a red line says why.
TEST_F(Teleport, UnreachableTargetsLeaveEverythingAsItWas) {
  game->world.ViewX = 40;
  game->world.ViewY = 50;
  game->map.SetGroundItemGrid(9, 9, 2);
  const char* commands[] = {
      "#move 0301 10 10",  // main map 3 does not exist
      "#move 0104 10 10",  // main map 1 has no sub-map 4
      "#move 0204 10 10",  // main map 2 has no sub-map 4 either
      "#move 0100 10 10",  // sub-map 0
      "#move 01 10 10",    // not four digits
      "#move 01A2 10 10",  // not four digits
      "#move ME 0 10",     // off the grid
      "#move ME 10 201",   // off the grid
      "#move 0101 -5 10",  // off the grid
      "#move",             // no arguments
  };
  for (const char* c : commands) {
    game->combat.Messages = {};
    game->combat.CellEffects = {};
    EXPECT_FALSE(TeleportHero(*game, c)) << c;
    EXPECT_EQ(game->world.ViewX, 40) << c;
    EXPECT_EQ(game->world.ViewY, 50) << c;
    EXPECT_EQ(game->world.MainMap, 1) << c;
    EXPECT_EQ(game->world.SubMap, 1) << c;
    EXPECT_EQ(game->map.SubMapName[1], "小镇") << c;
    EXPECT_EQ(game->map.GroundItemGrid(9, 9), 2) << c;
    EXPECT_EQ(FirstMessage().R, 255) << c;
    EXPECT_EQ(FirstMessage().G, 0) << c;
    EXPECT_FALSE(FirstMessage().Text.empty()) << c;
    EXPECT_EQ(FirstCellEffect().Type, 0) << c;
  }
}

TEST(TeleportCode, OnlyTwelveCharacterCodesTeleport) {
  EXPECT_EQ(TeleportCommandFromCode("010200300040"), "#MOVE 0102 0030 0040");
  EXPECT_EQ(TeleportCommandFromCode(""), std::nullopt);
  EXPECT_EQ(TeleportCommandFromCode("01020030004"), std::nullopt);
  EXPECT_EQ(TeleportCommandFromCode("0102003000400"), std::nullopt);
  EXPECT_EQ(TeleportCommandFromCode("传送01020030"), std::nullopt);
}

}  // namespace
}  // namespace realm
