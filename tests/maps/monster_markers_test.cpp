// Monster markers: templates at load time, live slots on entry.
#include <gtest/gtest.h>

#include "items/ground_items.h"
#include "core/game.h"
#include "map_fixture.h"
#include "map_writer.h"
#include "core/map_grid.h"
#include "maps/map_loading.h"
#include "maps/sub_map_entry.h"

namespace realm {
namespace {

using maps_test::EmptySubMap;
using maps_test::Kind;
using maps_test::MakeGame;
using maps_test::TempFolder;

// Checks how marker texts in map layer 3 become numbered monster templates when a main map loads,
// and how entering a sub-map turns those templates into live slots and occupancy codes. The
// monster table is filled before a map loads, because markers are matched to its rows by name.
// Load writes a main map with one sub-map into the temporary folder, reads it back and keeps the
// warnings. Tests then inspect the templates, or call EnterSubMap, which works on the map already
// loaded.
class MonsterMarkers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmp.path().empty());
    game = MakeGame(tmp.path());
    // Rows 1..4; "鹿" appears twice and the first row wins.
    game->tables.MonsterKinds = {Kind("鸡", 10, 200, 100, 50, 255), Kind("鹿", 30, 1, 2, 3, 4), Kind("鹿", 99),
                                 Kind("狼", 60, 90, 90, 90, 128)};
  }
  // Returns void because the ASSERT macros leave a function through a plain return.
  void Load(const SubMapSource& sub) {
    ASSERT_TRUE(WriteMainMap(tmp.path(), 1, {sub}));
    const MapLoadResult r = LoadMainMap(*game, 1);
    ASSERT_TRUE(r.ok) << r.detail;
    warnings = r.warnings;
  }

  // Declared before the game, so it is destroyed after it and the folder outlasts the game that
  // uses it.
  TempFolder tmp;
  std::unique_ptr<Game> game;
  std::vector<std::string> warnings;
};

TEST_F(MonsterMarkers, KnownNamesBecomeTemplatesInReadingOrder) {
  SubMapSource sub = EmptySubMap("林", 4, 4);
  sub.Set(3, 1, 3, "M狼");  // read after (1, 4): column by column
  sub.Set(1, 4, 3, "M鹿");
  sub.Set(2, 2, 3, "M野猪");  // not in the table
  Load(sub);
  const MapGrid& m = game->map;
  // Three markers but two slots: a name the table lacks takes no number, so the numbering has no
  // gap.
  EXPECT_EQ(m.SlotCount, 2);
  EXPECT_EQ(m.Blocking(1, 1, 4).Text(), "M0001");
  EXPECT_EQ(m.Blocking(1, 3, 1).Text(), "M0002");
  EXPECT_TRUE(m.Blocking(1, 2, 2).IsFree());
  // The marker text is cleared from the layer in all three cells, the unknown name included.
  for (auto [x, y] : {std::pair{3, 1}, {1, 4}, {2, 2}}) EXPECT_EQ(m.LayerText(1, x, y, 3), "");

  const MonsterSlot deer = m.Template(1, 1);
  EXPECT_EQ(deer.X, 1);
  EXPECT_EQ(deer.Y, 4);
  // Kind is the table row counted from 1. Hp 30 shows that the first of the two rows with this
  // name was taken, as the second has 99.
  EXPECT_EQ(deer.Kind, 2);
  EXPECT_EQ(deer.Hp, 30);
  EXPECT_EQ(deer.State, ActionState::Stand);
  const MonsterSlot wolf = m.Template(1, 2);
  EXPECT_EQ(wolf.Kind, 4);
  EXPECT_EQ(wolf.Hp, 60);
  EXPECT_EQ(m.Template(1, 3), MonsterSlot{});
}

TEST_F(MonsterMarkers, EnteringFillsEverySlotFromItsTemplate) {
  SubMapSource sub = EmptySubMap("林", 4, 4);
  sub.Set(1, 4, 3, "M鹿");
  sub.Set(3, 1, 3, "M狼");
  sub.Set(4, 4, 3, "0");
  Load(sub);
  // Leftovers of an earlier visit must not survive the entry.
  game->map.Slots[1].Hp = 1;
  game->map.Slots[1].PoisonTicks = 50;
  game->map.Slots[1].State = ActionState::Die;
  // Slot 7 lies past the two slots in use, so this shows that entry resets unused slots as well.
  game->map.Slots[7].Kind = 3;
  game->map.SetCorpseGrid(2, 2, 7);
  game->map.SetGroundItemGrid(2, 3, 1);
  game->world.TargetBarTicks = 40;

  ASSERT_TRUE(EnterSubMap(*game, 1));
  const MapGrid& m = game->map;
  EXPECT_EQ(game->world.SubMap, 1);
  EXPECT_EQ(m.SlotCount, 2);
  EXPECT_EQ(m.Occupancy(1, 4), OccupancyCode::Monster(1));
  EXPECT_EQ(m.Occupancy(3, 1), OccupancyCode::Monster(2));
  EXPECT_TRUE(m.Occupancy(4, 4).IsBlocked());
  EXPECT_TRUE(m.Occupancy(2, 2).IsFree());
  EXPECT_EQ(m.CorpseGrid(2, 2), 0);
  EXPECT_EQ(m.GroundItemGrid(2, 3), 0);
  EXPECT_EQ(game->world.TargetBarTicks, 0);

  // The whole slot is compared, so the fields not set here must be back at their defaults,
  // including the PoisonTicks and State changed above.
  MonsterSlot deer;
  deer.X = 1;
  deer.Y = 4;
  deer.Kind = 2;
  deer.Hp = 30;
  deer.Sprite = 1;
  deer.Frame = 1;
  // The four tints are the last four values of the monster's table row.
  deer.TintR = 1;
  deer.TintG = 2;
  deer.TintB = 3;
  deer.TintA = 4;
  EXPECT_EQ(m.Slots[1], deer);
  EXPECT_EQ(m.Slots[2].TintA, 128);
  MonsterSlot unused;
  unused.Sprite = 1;
  unused.Frame = 1;
  EXPECT_EQ(m.Slots[7], unused);
  EXPECT_EQ(m.Slots[300], unused);
}

TEST_F(MonsterMarkers, MarkersPast300PlaceNoMonster) {
  SubMapSource sub = EmptySubMap("巢", 20, 20);
  for (int x = 1; x <= 20; ++x)
    for (int y = 1; y <= 16; ++y) sub.Set(x, y, 3, "M鸡");  // 320 markers
  Load(sub);
  EXPECT_EQ(game->map.SlotCount, 300);
  // Each column holds 16 markers, so 18 full columns make 288 and the 300th is the 12th in column
  // 19.
  EXPECT_EQ(game->map.Blocking(1, 19, 12).Text(), "M0300");  // the 300th in reading order
  EXPECT_TRUE(game->map.Blocking(1, 19, 13).IsFree());
  EXPECT_EQ(game->map.LayerText(1, 19, 13, 3), "");
  EXPECT_EQ(game->map.Template(1, 300).Y, 12);
  // One warning for each marker over the limit: 320 - 300 = 20.
  EXPECT_EQ(warnings.size(), 20u);
  ASSERT_TRUE(EnterSubMap(*game, 1));
  EXPECT_EQ(game->map.SlotCount, 300);
}

TEST_F(MonsterMarkers, EachSubMapCountsItsOwnSlots) {
  SubMapSource a = EmptySubMap("一", 3, 3), b = EmptySubMap("二", 3, 3);
  a.Set(1, 1, 3, "M鸡");
  a.Set(2, 2, 3, "M鸡");
  b.Set(3, 3, 3, "M狼");
  ASSERT_TRUE(WriteMainMap(tmp.path(), 1, {a, b}));
  ASSERT_TRUE(LoadMainMap(*game, 1).ok);
  // Numbering starts again at 1 in each sub-map, although the first one already has two monsters.
  EXPECT_EQ(game->map.Blocking(2, 3, 3).Text(), "M0001");
  EXPECT_EQ(game->map.Template(2, 1).Kind, 4);
  ASSERT_TRUE(EnterSubMap(*game, 2));
  EXPECT_EQ(game->map.SlotCount, 1);
  // The first sub-map has a second monster, but here slot 2 holds just the values of an unused
  // slot.
  EXPECT_EQ(game->map.Slots[2], (MonsterSlot{.Sprite = 1, .Frame = 1}));
}

// Items left on the ground stay behind with their sub-map: the new one starts an empty list.
TEST_F(MonsterMarkers, EnteringStartsAnEmptyGroundItemList) {
  SubMapSource a = EmptySubMap("一", 5, 5), b = EmptySubMap("二", 5, 5);
  ASSERT_TRUE(WriteMainMap(tmp.path(), 1, {a, b}));
  ASSERT_TRUE(LoadMainMap(*game, 1).ok);
  ASSERT_TRUE(EnterSubMap(*game, 1));
  ItemRecord potion;
  potion.Name = "金创药小";
  for (int x = 1; x <= 3; ++x) PlaceGroundItem(*game, x, 2, potion);
  ASSERT_EQ(game->combat.GroundItemCount, 3);

  ASSERT_TRUE(EnterSubMap(*game, 2));
  EXPECT_EQ(game->combat.GroundItemCount, 0);
  // Records count from 1, so the loop runs up to and including kGroundItemRecords.
  for (int i = 1; i <= kGroundItemRecords; ++i) EXPECT_TRUE(game->combat.GroundItems[i].Name.empty()) << i;
  EXPECT_EQ(GroundItemAt(*game, 1, 2), nullptr);
  PlaceGroundItem(*game, 3, 3, potion);  // the next drop is record 1 again
  EXPECT_EQ(game->combat.GroundItemCount, 1);
  EXPECT_EQ(game->map.GroundItemGrid(3, 3), 1);
}

}  // namespace
}  // namespace realm
