// Entering the saved return point at game start: a point no map has becomes the start
// village's cell, and the player is told.
#include "maps/return_point.h"

#include <gtest/gtest.h>

#include "core/game.h"
#include "map_fixture.h"
#include "map_writer.h"
#include "core/map_grid.h"
#include "support/headless_game.h"

namespace realm {
namespace {

using maps_test::EmptySubMap;
using maps_test::MakeGame;
using maps_test::TempFolder;

// Runs EnterReturnPoint on small worlds written to a temporary folder and checks where the hero
// ends up. The hero's GoMain, GoSub, GoX and GoY go in; on success the world position is set and
// the hero's saved main map and sub-map match the place entered. A point outside the maps still
// succeeds, at cell (13, 13) of main map 1, sub-map 1, with a screen message. Map files that
// cannot be loaded give a failed result with an error text instead.
TEST(ReturnPoint, APointNoMapHasStartsAtTheStartVillageAndSaysSo) {
  TempFolder tmp;
  ASSERT_TRUE(WriteMainMap(tmp.path(), 1, {EmptySubMap("新手村", 60, 60), EmptySubMap("野外", 50, 50)}));
  ASSERT_TRUE(WriteMainMap(tmp.path(), 2,
                           {EmptySubMap("岛一", 10, 10), EmptySubMap("岛二", 20, 20), EmptySubMap("岛三", 30, 30)}));
  struct Case {
    const char* what;
    int go_main, go_sub, go_x, go_y;
    int main, sub, x, y;
    bool reset;
  } cases[] = {
      {"a good point", 2, 3, 10, 12, 2, 3, 10, 12, false},
      {"sub-map 0", 2, 0, 10, 12, 1, 1, 13, 13, true},
      {"beyond the map's count", 2, 4, 10, 12, 1, 1, 13, 13, true},
      {"cell off the grid", 2, 3, 500, 12, 1, 1, 13, 13, true},
      {"negative cell", 1, 2, 5, -7, 1, 1, 13, 13, true},
      {"main map past 99", 150, 1, 10, 10, 1, 1, 13, 13, true},
      {"negative main map", -1, 1, 10, 10, 1, 1, 13, 13, true},
      {"sub-map far past any", 1, 2147483647, 10, 10, 1, 1, 13, 13, true},
      {"a main map this world does not have", 99, 1, 10, 10, 1, 1, 13, 13, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh game for each case, so that no message or position from an earlier case can satisfy
    // the checks.
    auto game = MakeGame(tmp.path());
    game->hero.GoMain = c.go_main;
    game->hero.GoSub = c.go_sub;
    game->hero.GoX = c.go_x;
    game->hero.GoY = c.go_y;
    const MapLoadResult entered = EnterReturnPoint(*game);
    ASSERT_TRUE(entered.ok) << entered.error;
    EXPECT_EQ(game->world.MainMap, c.main);
    EXPECT_EQ(game->world.SubMap, c.sub);
    EXPECT_EQ(HeroGridX(game->world), c.x);
    EXPECT_EQ(HeroGridY(game->world), c.y);
    // The saved point itself is replaced on a reset, so it names the village from then on.
    EXPECT_EQ(game->hero.GoMain, c.main);
    EXPECT_EQ(game->hero.GoSub, c.sub);
    bool told = false;
    // Messages are searched as a whole, since the text may stand in any entry; the good point must
    // leave none.
    for (const ScreenMessage& m : game->combat.Messages) told |= m.Text == kReturnPointReset;
    EXPECT_EQ(told, c.reset);
  }
}

TEST(ReturnPoint, ADamagedMapIsReportedNotEntered) {
  TempFolder tmp;
  ASSERT_TRUE(WriteMainMap(tmp.path(), 1, {EmptySubMap("新手村", 60, 60)}));
  ASSERT_TRUE(WriteMainMap(tmp.path(), 2, {EmptySubMap("岛一", 10, 10)}));
  // Overwrites the count file of main map 2 after the map was written, so the map exists but
  // cannot be read.
  ASSERT_TRUE(testsupport::WriteTestFile(tmp.path() / "map" / "2.Mxx", "none"));
  auto game = MakeGame(tmp.path());
  game->hero.GoMain = 2;
  game->hero.GoSub = 1;
  game->hero.GoX = game->hero.GoY = 10;
  const MapLoadResult entered = EnterReturnPoint(*game);
  EXPECT_FALSE(entered.ok);
  EXPECT_EQ(entered.error, "地图2的索引文件缺失或损坏");
  EXPECT_EQ(game->hero.GoMain, 2) << "a damaged map is no reason to forget the point";
}

TEST(ReturnPoint, AMissingMapIsReportedNotEntered) {
  TempFolder tmp;
  // No main map is written here, not even main map 1 with the start village. In the table above,
  // main map 99 is absent too, but there the village can take its place.
  auto game = MakeGame(tmp.path());
  game->hero.GoMain = 3;
  game->hero.GoSub = 1;
  game->hero.GoX = game->hero.GoY = 10;
  const MapLoadResult entered = EnterReturnPoint(*game);
  EXPECT_FALSE(entered.ok);
  EXPECT_FALSE(entered.error.empty());
}

}  // namespace
}  // namespace realm
