// The ground-item list, the ring search and the hero's drops.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/ground_items.h"
#include "maps/ring_search.h"
#include "combat_fixture.h"
#include "flow/main_window.h"
#include "items/inventory_panel.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "support/pack_fixtures.h"

namespace {

using combattest::BareGame;
using combattest::kHeroX;
using combattest::kHeroY;

// Every item gets picture number 7, which is also the number of the bitmap that the bag-icon test
// writes to the item folder, so a picked-up item has a picture to load.
realm::ItemRecord Item(const std::string& name, int weight = 1) {
  realm::ItemRecord r;
  r.Name = name;
  r.Pic1 = 7;
  r.Weight = weight;
  return r;
}

// Cell i of a row of distinct cells well away from the hero.
int CellX(int i) { return 10 + i % 40; }
// After 40 cells the index wraps to the next row: 39 is (49, 10), 40 is (10, 11) and 49 is (19,
// 11), so the fifty indexes used below never share a cell.
int CellY(int i) { return 10 + i / 40; }

TEST(GroundItems, PlaceWritesTheRecordWithItsCellAndPointsTheCellAtIt) {
  BareGame g;
  realm::PlaceGroundItem(g.game, 20, 30, Item("短剑"));
  EXPECT_EQ(g.game.combat.GroundItemCount, 1);
  const realm::ItemRecord& r = g.game.combat.GroundItems[1];
  EXPECT_EQ(r.Name, "短剑");
  EXPECT_EQ(r.GroundX, 20);
  EXPECT_EQ(r.GroundY, 30);
  // The cell stores the item's index in the list. Indexes start at 1, because 0 in a cell means
  // that nothing lies there.
  EXPECT_EQ(g.game.map.GroundItemGrid(20, 30), 1);
  // Off the grid nothing is laid down.
  realm::PlaceGroundItem(g.game, 0, 30, Item("短剑"));
  // One column is too low and the other too high; the count must still be 1 after both calls.
  realm::PlaceGroundItem(g.game, 201, 30, Item("短剑"));
  EXPECT_EQ(g.game.combat.GroundItemCount, 1);
}

TEST(GroundItems, TheFiftiethItemPushesOutTheOldestAndEveryOtherStaysPickable) {
  BareGame g;
  for (int i = 0; i < 49; ++i) realm::PlaceGroundItem(g.game, CellX(i), CellY(i), Item("i" + std::to_string(i)));
  EXPECT_EQ(g.game.combat.GroundItemCount, 49);
  // The list is full at 49, so this placement has to give up "i0" first and the count ends where
  // it was.
  realm::PlaceGroundItem(g.game, CellX(49), CellY(49), Item("i49"));
  EXPECT_EQ(g.game.combat.GroundItemCount, 49);
  EXPECT_EQ(g.game.map.GroundItemGrid(CellX(0), CellY(0)), 0);  // the oldest is gone
  for (int i = 1; i <= 49; ++i) {
    // The index is read back from the cell instead of being assumed, so the check holds wherever a
    // record sits in the list. Cell and record must agree, or the item could be seen but not
    // picked up.
    const int index = g.game.map.GroundItemGrid(CellX(i), CellY(i));
    ASSERT_GE(index, 1) << i;
    EXPECT_EQ(g.game.combat.GroundItems[index].Name, "i" + std::to_string(i));
  }
  // Every one of them can be picked up at its own cell.
  for (int i = 1; i <= 49; ++i) {
    // The bag slots run from 21 to 56, which is 36 places: "i1" goes to slot 21, "i36" to slot 56,
    // and from "i37" on there is no room.
    if (i <= 36) {
      EXPECT_TRUE(realm::PickUpGroundItem(g.game, CellX(i), CellY(i))) << i;
    } else {
      EXPECT_FALSE(realm::PickUpGroundItem(g.game, CellX(i), CellY(i))) << i;  // bag full
      // A refused pick-up must leave the cell pointing at its item, otherwise the item would be
      // lost.
      EXPECT_NE(g.game.map.GroundItemGrid(CellX(i), CellY(i)), 0);
    }
  }
  EXPECT_EQ(g.game.hero.Items[21].Name, "i1");
  EXPECT_EQ(g.game.hero.Items[56].Name, "i36");
}

TEST(GroundItems, RemoveClosesTheGapAndKeepsTheCount) {
  BareGame g;
  for (int i = 0; i < 5; ++i) realm::PlaceGroundItem(g.game, CellX(i), CellY(i), Item("i" + std::to_string(i)));
  // Index 2 is "i1". The records behind it move down by one, so "i2" goes from 3 to 2 and "i4"
  // from 5 to 4, and their cells must be rewritten to match.
  realm::RemoveGroundItem(g.game, 2);
  EXPECT_EQ(g.game.combat.GroundItemCount, 5);
  EXPECT_EQ(g.game.map.GroundItemGrid(CellX(1), CellY(1)), 0);
  EXPECT_EQ(g.game.combat.GroundItems[2].Name, "i2");
  EXPECT_EQ(g.game.map.GroundItemGrid(CellX(2), CellY(2)), 2);
  EXPECT_EQ(g.game.map.GroundItemGrid(CellX(4), CellY(4)), 4);
  // The count stays at 5 although four items are left, so the last place in use turns into an
  // empty record.
  EXPECT_TRUE(g.game.combat.GroundItems[5].Name.empty());
  // New items go after the count; the empty record in between is harmless.
  realm::PlaceGroundItem(g.game, CellX(9), CellY(9), Item("new"));
  // The new index is the unchanged count plus one, 5 + 1 = 6, and not the empty place 5.
  EXPECT_EQ(g.game.map.GroundItemGrid(CellX(9), CellY(9)), 6);
  // Indexes 0 and 50 lie just outside the list of 1 to 49. Both calls must change nothing, so "i0"
  // keeps place 1.
  realm::RemoveGroundItem(g.game, 0);
  realm::RemoveGroundItem(g.game, 50);
  EXPECT_EQ(g.game.combat.GroundItems[1].Name, "i0");
}

TEST(GroundItems, AnItemLaidOverAnotherKeepsItsCellWhenTheOlderOneMoves) {
  BareGame g;
  realm::PlaceGroundItem(g.game, 20, 20, Item("old"));
  realm::PlaceGroundItem(g.game, 30, 30, Item("other"));
  // Cell (20, 20) now has two records, 1 and 3, but can point at only one of them, the newer.
  realm::PlaceGroundItem(g.game, 20, 20, Item("new"));  // a direct placement over "old"
  realm::RemoveGroundItem(g.game, 1);                   // "old" leaves the list
  // Removing record 1 moves "other" to 1 and "new" to 2. The removal must not blank (20, 20) just
  // because the old record names that cell, since the cell belongs to "new" by then.
  const int index = g.game.map.GroundItemGrid(20, 20);
  ASSERT_NE(index, 0);
  EXPECT_EQ(g.game.combat.GroundItems[index].Name, "new");
  EXPECT_EQ(g.game.combat.GroundItems[g.game.map.GroundItemGrid(30, 30)].Name, "other");
}

TEST(GroundItems, GoldIsPaidAndOtherItemsGoToTheFirstFreeBagSlot) {
  BareGame g;
  g.game.hero.Money = 50;
  g.game.hero.Items[21] = Item("x");
  // The amount is read from the digits after the gold's name: 50 + 137 = 187.
  realm::PlaceGroundItem(g.game, kHeroX, kHeroY, Item("金币137"));
  EXPECT_TRUE(realm::PickUpGroundItem(g.game, kHeroX, kHeroY));
  EXPECT_EQ(g.game.hero.Money, 187);
  EXPECT_EQ(g.game.map.GroundItemGrid(kHeroX, kHeroY), 0);
  // Slot 21 was filled beforehand, so gold that wrongly went into the bag would show up from slot
  // 22 on.
  for (int i = 22; i <= 56; ++i) EXPECT_TRUE(g.game.hero.Items[i].Name.empty());
  realm::PlaceGroundItem(g.game, kHeroX, kHeroY, Item("草鞋"));
  EXPECT_TRUE(realm::PickUpGroundItem(g.game, kHeroX, kHeroY));
  EXPECT_EQ(g.game.hero.Items[22].Name, "草鞋");
  // In the bag the record no longer carries the cell it was lying on.
  EXPECT_EQ(g.game.hero.Items[22].GroundX, 0);
  EXPECT_FALSE(realm::PickUpGroundItem(g.game, kHeroX, kHeroY));  // nothing left there
}

TEST(GroundItems, HugeGoldStopsAtTheLargestPurse) {
  BareGame g;
  // Only 647 more fit below the largest 32-bit signed value. Adding 99999 must stop at that limit
  // instead of wrapping to a negative sum, and the gold still counts as picked up.
  g.game.hero.Money = 2147483000;
  realm::PlaceGroundItem(g.game, kHeroX, kHeroY, Item("金币99999"));
  EXPECT_TRUE(realm::PickUpGroundItem(g.game, kHeroX, kHeroY));
  EXPECT_EQ(g.game.hero.Money, 2147483647);
}

TEST(RingSearch, BorderCellsRingByRingColumnsThenRows) {
  BareGame g;
  std::vector<std::pair<int, int>> cells;
  // The callback returns true to go on and false to stop. It returns false at the twelfth cell,
  // which leaves the eight cells of the first ring and the first four of the second.
  realm::SearchRings(g.game, 20, 20, realm::RingRule::NearHero, [&](int x, int y) {
    cells.emplace_back(x, y);
    return cells.size() < 12;
  });
  // Within a ring x grows slowest and y fastest, and the centre (20, 20) is not visited. Drops
  // depend on this order, since they take the first cell that qualifies.
  const std::vector<std::pair<int, int>> want = {{19, 19}, {19, 20}, {19, 21}, {20, 19}, {20, 21}, {21, 19},
                                                 {21, 20}, {21, 21}, {18, 18}, {18, 19}, {18, 20}, {18, 21}};
  EXPECT_EQ(cells, want);
}

TEST(RingSearch, FreeCellRules) {
  BareGame g;
  realm::MapGrid& map = g.game.map;
  // Each cell gets a single obstacle, so each result below has one cause.
  map.SetLayer(1, 30, 30, 2, "10001");      // an object
  map.SetLayer(1, 31, 30, 3, "N小贩0001");  // an NPC marker
  map.SetLayer(1, 32, 30, 3, "0-");         // refused only for monster drops
  map.SetLayer(1, 33, 30, 3, "2");          // any other marker is fine
  map.SetGroundItemGrid(34, 30, 7);
  using realm::RingRule;
  EXPECT_FALSE(realm::GroundCellFree(g.game, 30, 30, RingRule::NearHero));
  EXPECT_FALSE(realm::GroundCellFree(g.game, 31, 30, RingRule::NearHero));
  EXPECT_TRUE(realm::GroundCellFree(g.game, 32, 30, RingRule::NearHero));
  // This is the same cell as in the check before; only the rule differs.
  EXPECT_FALSE(realm::GroundCellFree(g.game, 32, 30, RingRule::MonsterDrop));
  EXPECT_TRUE(realm::GroundCellFree(g.game, 33, 30, RingRule::MonsterDrop));
  EXPECT_FALSE(realm::GroundCellFree(g.game, 34, 30, RingRule::NearHero));
  EXPECT_FALSE(realm::GroundCellFree(g.game, 0, 30, RingRule::NearHero));
  EXPECT_FALSE(realm::GroundCellFree(g.game, 30, 201, RingRule::NearHero));
  // Inside the sub-map as the drops count it: 1 .. width - 1.
  EXPECT_TRUE(realm::InsideSubMapForDrops(g.game, 99, 99));
  EXPECT_FALSE(realm::InsideSubMapForDrops(g.game, 100, 50));
  EXPECT_FALSE(realm::InsideSubMapForDrops(g.game, 50, 100));
}

TEST(DropNearHero, LaysTheItemOnTheFirstFreeCellAndEmptiesTheSlot) {
  BareGame g;
  g.game.map.SetLayer(1, kHeroX - 1, kHeroY - 1, 2, "10001");  // the first ring cell is taken
  g.game.hero.Items[25] = Item("布衣", 3);
  realm::DropItemNearHero(g.game, 25);
  EXPECT_TRUE(g.game.hero.Items[25].Name.empty());
  // The ring starts at (x - 1, y - 1), which is blocked, so the next cell down the same column
  // takes the item.
  EXPECT_EQ(g.game.map.GroundItemGrid(kHeroX - 1, kHeroY), 1);
  EXPECT_EQ(g.game.combat.GroundItems[1].Name, "布衣");
}

TEST(DropNearHero, SkipsFreeCellsOutsideTheSubMapAndLosesTheItemWithoutRoom) {
  BareGame g;
  // Hero on (101, 50) of a map 100 wide: the whole first ring lies beyond column 99.
  g.game.world.ViewX = 101 - 8;
  g.game.hero.Items[30] = Item("短剑");
  realm::DropItemNearHero(g.game, 30);
  EXPECT_EQ(g.game.combat.GroundItemCount, 1);
  EXPECT_EQ(g.game.map.GroundItemGrid(99, kHeroY - 2), 1);

  BareGame walled;
  // With a width of 1 the allowed range 1 .. width - 1 is empty. The slot is emptied all the same,
  // so the item is gone.
  walled.game.map.SubMapWidth[1] = 1;  // no cell of the search lies inside this map
  walled.game.hero.Items[30] = Item("短剑");
  realm::DropItemNearHero(walled.game, 30);
  EXPECT_TRUE(walled.game.hero.Items[30].Name.empty());
  EXPECT_EQ(walled.game.combat.GroundItemCount, 0);
}

// The bag shows what the ground gives and takes: the picked item's icon appears in its slot,
// the dropped item's icon goes, and the drop ends the selection.
TEST(DropNearHero, TheBagIconsFollowAPickUpAndADrop) {
  testsupport::HeadlessGame h;
  realm::Game& game = h.game;
  // The bitmap has to exist before the pick-up, or the slot would have no picture to show.
  ASSERT_TRUE(testsupport::WriteGameFile(h.folder.path(), "\\Date\\Item\\7.bmp",
                                         testsupport::SolidBmp(4, 4, worldgen::Rgb(200, 0, 0))));
  realm::CreateMainWindow(game);
  realm::BuildInventoryPanel(game);
  combattest::OpenSubMapAroundHero(game);
  game.hero.Heavy = 100;
  platform::Control& icon = h.ui->Get("Iitem(21)");

  realm::PlaceGroundItem(game, kHeroX, kHeroY, Item("短剑"));
  ASSERT_TRUE(realm::PickUpGroundItem(game, kHeroX, kHeroY));
  ASSERT_EQ(game.hero.Items[21].Name, "短剑");
  EXPECT_NE(icon.picture, platform::TextureId::None);

  // The selection is set by hand, with its marker visible. The drop has to clear both, or they
  // would go on referring to an emptied slot.
  game.hero_input.SelectedSlot = 21;
  h.ui->Get("ShItem").visible = true;
  realm::DropItemNearHero(game, 21);
  EXPECT_EQ(icon.picture, platform::TextureId::None);
  EXPECT_EQ(game.hero_input.SelectedSlot, 0);
  EXPECT_FALSE(h.ui->Get("ShItem").visible);
}

}  // namespace
