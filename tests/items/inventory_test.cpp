// The inventory: wearing and taking off with the hero's values and skills, the belt, giving and
// taking by name, the mouse on the slots, and the tooltip.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "items/character_record.h"
#include "items/inventory.h"
#include "items/inventory_space.h"
#include "items/inventory_panel.h"
#include "items/inventory_tooltip.h"
#include "saves/load_game.h"
#include "saves/saves_fixture.h"

namespace {

using realm::ItemRecord;
using realm::PlayerCharacter;

// The fixed values matter to other tests: Type 14 fits worn slots 8 and 9, and Luck is 1 on each
// ring, so swapping two rings must leave the hero's Luck unchanged. `sp` is the index of the skill
// the ring raises, with 0 for no bonus.
ItemRecord Ring(const char* name, int dc_max, int acc, int sp = 0) {
  ItemRecord r;
  r.Name = name;
  r.Type = 14;
  r.Pic1 = 7;
  r.DcMax = dc_max;
  r.Acc = acc;
  r.Luck = 1;
  r.SP = sp;
  r.Weight = 1;
  return r;
}

// `nd_dc` is the attack the wearer needs, compared with the hero's DcMax; 0 asks for nothing. The
// weight of 5 enters the capacity sum below.
ItemRecord Weapon(const char* name, int dc, int dc_max, int nd_dc) {
  ItemRecord w;
  w.Name = name;
  w.Type = 20;
  w.Dc = dc;
  w.DcMax = dc_max;
  w.NdDc = nd_dc;
  w.Weight = 5;
  return w;
}

// Type 1 is a kind the belt accepts. The weight of 1 keeps it distinct from a weapon's 5 in the
// capacity sum.
ItemRecord Potion(const char* name) {
  ItemRecord p;
  p.Name = name;
  p.Type = 1;
  p.Hp = 30;
  p.Weight = 1;
  return p;
}

// A loaded warrior on the sample tables, in a game with every panel.
struct InventoryGame : savestest::SaveWorld {
  // Goes through a real save and load, so the hero starts with what the loader applies, including
  // the clothes already worn. Tests that count weight or look at slot 5 depend on that.
  InventoryGame() {
    Create("张三");
    auto loaded = realm::ReadSaveFile(SaveFile("张三"), "张三");
    EXPECT_TRUE(loaded);
    realm::ApplyLoadedCharacter(game, *loaded);
    game.world.ViewX = 42;
    game.world.ViewY = 42;
  }
  // A reference to the live hero: a test that compares with earlier values must copy them first,
  // as `before` does.
  PlayerCharacter& hero() { return game.hero; }
  // Worn slots have the lowest numbers, the belt is 11 to 16, the bag starts at 21, and slot 70 is
  // already in the bank.
  ItemRecord& slot(int i) { return game.hero.Items[i]; }
  // Puts an item on a worn slot with its values, as wearing it would.
  void Wear(int s, const ItemRecord& item) {
    // Checks neither kind nor needs, and overwrites the slot without subtracting what an earlier
    // item gave. Use it on an empty slot, or the hero keeps the old item's values.
    slot(s) = item;
    realm::PutOnItem(game, item);
  }
};

// Both rings have different values, so adding without subtracting would show: DcMax goes from 2 to
// 5 (+3), Acc from 1 to 3 (+2), and Luck from 1 to 1.
TEST(Wearing, ARingOnAnOccupiedSlotSwapsAndTheValuesChangeByTheDifference) {
  InventoryGame g;
  g.Wear(9, Ring("旧戒", 2, 1));
  g.slot(25) = Ring("新戒", 5, 3);
  const PlayerCharacter before = g.hero();
  realm::MoveItem(g.game, 25, 9);
  EXPECT_EQ(g.slot(9).Name, "新戒");
  EXPECT_EQ(g.slot(25).Name, "旧戒") << "the old ring lands where the new one came from";
  EXPECT_EQ(g.hero().DcMax, before.DcMax + 3);
  EXPECT_EQ(g.hero().Acc, before.Acc + 2);
  EXPECT_EQ(g.hero().Luck, before.Luck);
}

// The base attack of 6 plus the worn sword's 4 makes exactly the 10 that the new sword needs.
// Checking after the old sword is off would see 6 and refuse. Once swapped, the value is 6 + 9 =
// 15, so the old 4 is gone.
TEST(Wearing, TheNeedCountsTheValuesOfTheItemBeingReplaced) {
  InventoryGame g;
  g.hero().DcMax = 6;
  g.Wear(1, Weapon("木剑", 1, 4, 0));
  ASSERT_EQ(g.hero().DcMax, 10);
  g.slot(21) = Weapon("好剑", 3, 9, 10);
  realm::MoveItem(g.game, 21, 1);
  EXPECT_EQ(g.slot(1).Name, "好剑");
  EXPECT_EQ(g.hero().DcMax, 15);
}

// A need of 0 is no need, so each of the first three cases isolates one check, while the last
// fails all three and shows which message wins.
struct NeedCase {
  int nd_level, nd_dc, nd_mc;
  const char* message;
};

TEST(Wearing, UnmetNeedsPostTheirMessageAndNothingMoves) {
  const NeedCase cases[] = {
      {5, 0, 0, "你的等级不够"},
      {0, 50, 0, "你的攻击不够"},
      {0, 0, 50, "你的魔法不够"},
      {5, 50, 50, "你的等级不够"},  // level is checked first
  };
  for (const NeedCase& c : cases) {
    // A new game for each case, so a message left by the previous case cannot satisfy this one.
    InventoryGame g;
    ItemRecord helmet;
    helmet.Name = "头盔";
    helmet.Type = 10;
    helmet.Df = 2;
    helmet.NdLevel = c.nd_level;
    helmet.NdDc = c.nd_dc;
    helmet.NdMc = c.nd_mc;
    g.slot(30) = helmet;
    // Taken before the attempt: a refused helmet must not leave its Df of 2 on the hero.
    const int df = g.hero().Df;
    realm::MoveItem(g.game, 30, 2);
    EXPECT_EQ(g.slot(30).Name, "头盔");
    EXPECT_TRUE(g.slot(2).IsEmpty());
    EXPECT_EQ(g.hero().Df, df);
    const auto& m = g.game.combat.Messages[1];
    EXPECT_EQ(m.Text, c.message);
    EXPECT_EQ(m.R, 255);
    EXPECT_EQ(m.G, 20);
    EXPECT_EQ(m.B, 20);
  }
}

// The ring has no needs, so its kind is the only reason for the refusal. No message is checked
// here.
TEST(Wearing, AnItemOfAnotherKindDoesNotGoOnAWornSlot) {
  InventoryGame g;
  g.slot(21) = Ring("戒指", 1, 1);
  realm::MoveItem(g.game, 21, 2);  // a ring is no helmet
  EXPECT_TRUE(g.slot(2).IsEmpty());
  EXPECT_EQ(g.slot(21).Name, "戒指");
}

// The hero's skill entry before wearing, while wearing and after taking off. The last character is
// the level digit and the characters before it are the key, so "F30" is key F3 at level 0, not
// level 30.
struct SkillCase {
  const char* before;
  const char* worn;
  const char* after;
};

TEST(Wearing, ASkillBonusRaisesAndLowersTheSkillLevel) {
  const SkillCase cases[] = {
      {"??0", "??1", "??0"}, {"SP0", "SP1", "SP0"},
      {"F30", "F31", "??0"},  // at level 1 taking off loses the key
      {"F22", "F23", "F22"}, {"F28", "F29", "F28"},
      {"F19", "F19", "F18"},  // one digit: a raise past 9 would read back as level 0
  };
  for (const SkillCase& c : cases) {
    InventoryGame g;
    g.hero().M[11] = c.before;
    // The last argument ties the ring to entry 11 of the hero's skills, the entry set just above.
    g.slot(22) = Ring("雷戒", 1, 0, 11);
    realm::MoveItem(g.game, 22, 8);
    EXPECT_EQ(g.hero().M[11], c.worn) << c.before;
    // Makes skill 11 the current one before the ring comes off, so that losing its last level can
    // be seen to clear the choice.
    g.hero().NowMc = 11;
    realm::MoveItem(g.game, 8, 22);
    EXPECT_EQ(g.hero().M[11], c.after) << c.before;
    EXPECT_EQ(g.slot(22).Name, "雷戒");
    // A worn level of 1 becomes 0 on taking off, which leaves nothing to cast, so NowMc goes back
    // to 0. From level 2 up the skill stays chosen.
    const bool lost = std::string(c.worn).back() == '1';
    EXPECT_EQ(g.hero().NowMc, lost ? 0 : 11) << c.before;
  }
}

// Three refused targets come first and share one check. Slot 9 would suit the ring by kind, so
// that refusal comes from the move starting on a worn slot. An occupied bag slot does not swap in
// this direction, unlike a move from the bag onto a worn slot.
TEST(TakingOff, MovingAWornItemGoesOnlyToAnEmptyBagSlot) {
  InventoryGame g;
  g.Wear(8, Ring("戒指", 2, 0));
  g.slot(23) = Potion("金创药");
  // Read after Wear, so it includes the ring's 2: refused moves must keep it and the successful
  // one must take 2 off.
  const int dc_max = g.hero().DcMax;
  realm::MoveItem(g.game, 8, 23);  // occupied bag slot
  realm::MoveItem(g.game, 8, 12);  // belt
  realm::MoveItem(g.game, 8, 9);   // another worn slot
  EXPECT_EQ(g.slot(8).Name, "戒指");
  EXPECT_EQ(g.hero().DcMax, dc_max);
  realm::MoveItem(g.game, 8, 24);
  EXPECT_EQ(g.slot(24).Name, "戒指");
  EXPECT_EQ(g.hero().DcMax, dc_max - 2);
}

TEST(TakingOff, UnequipNeedsAFreeBagSlot) {
  InventoryGame g;
  g.Wear(9, Ring("戒指", 2, 0));
  // Every bag slot is filled, so the first Unequip has nowhere to put the ring and must leave it
  // worn.
  for (int s = realm::kBagFirst; s <= realm::kBagLast; ++s) g.slot(s) = Potion("金创药");
  realm::Unequip(g.game, 9);
  EXPECT_EQ(g.slot(9).Name, "戒指");
  const auto& m = g.game.combat.Messages[1];
  EXPECT_EQ(m.Text, "道具栏没有位置卸下该装备");
  // The green part of 100 tells this notice from the refusals over unmet needs, which use 20.
  EXPECT_EQ(m.G, 100);
  // Exactly one gap, far from the start of the bag, so the ring can only land in slot 40 if the
  // whole bag is searched.
  g.slot(40) = ItemRecord{};
  const int dc_max = g.hero().DcMax;
  realm::Unequip(g.game, 9);
  EXPECT_TRUE(g.slot(9).IsEmpty());
  EXPECT_EQ(g.slot(40).Name, "戒指");
  EXPECT_EQ(g.hero().DcMax, dc_max - 2);
}

// The belt rule must hold for both items of a swap. Moving the potion from 11 to 21 is fine for
// the potion, but it would send the sword back to slot 11, so the whole move is refused and both
// stay put.
TEST(Belt, TakesOnlyPotionsAndNeverASwappedSword) {
  InventoryGame g;
  g.slot(21) = Weapon("剑", 1, 2, 0);
  g.slot(22) = Potion("金创药");
  realm::MoveItem(g.game, 21, 11);
  EXPECT_TRUE(g.slot(11).IsEmpty());
  realm::MoveItem(g.game, 22, 11);
  EXPECT_EQ(g.slot(11).Name, "金创药");
  realm::MoveItem(g.game, 11, 21);  // the sword would land on the belt
  EXPECT_EQ(g.slot(11).Name, "金创药");
  EXPECT_EQ(g.slot(21).Name, "剑");
}

// A ring without needs on an empty ring slot would normally be worn, so BodyForm is what stops it
// here.
TEST(SpiritShape, NothingMovesWhileTheHeroWearsAShape) {
  InventoryGame g;
  g.slot(21) = Ring("戒指", 1, 1);
  g.hero().BodyForm = 103;
  realm::MoveItem(g.game, 21, 8);
  EXPECT_TRUE(g.slot(8).IsEmpty());
}

// Covers the three outcomes of giving: into the bag, into the purse, or onto the ground. The order
// matters, as the free-slot count relies on the two items already in the bag.
TEST(GiveAndTake, GiveFillsTheFirstFreeBagSlotPaysGoldAndDropsWhenFull) {
  InventoryGame g;
  g.slot(21) = Potion("金创药");
  realm::GiveItem(g.game, "短剑");
  EXPECT_EQ(g.slot(22).Name, "短剑");
  EXPECT_EQ(g.slot(22).Money, 32);
  // Read after the sword was given, so the difference is the gold alone.
  const int money = g.hero().Money;
  realm::GiveItem(g.game, "金币250");
  EXPECT_EQ(g.hero().Money, money + 250);
  EXPECT_TRUE(g.slot(23).IsEmpty());
  // Slots 21 and 22 are taken and the gold used none, so 34 free slots means a bag of 36.
  EXPECT_EQ(realm::FreeBagSlots(g.game), 34);
  for (int s = realm::kBagFirst; s <= realm::kBagLast; ++s) g.slot(s) = Potion("金创药");
  EXPECT_EQ(realm::FreeBagSlots(g.game), 0);
  // The hero needs a map with an area for the item to be dropped on, so one of 100 by 100 is set
  // up and made current.
  g.game.map.SubMapCount = 1;
  g.game.world.SubMap = 1;
  g.game.map.SubMapWidth[1] = 100;
  g.game.map.SubMapHeight[1] = 100;
  realm::GiveItem(g.game, "?头盔");
  int on_ground = 0;
  // Searches all ground items by name, because the test does not fix which entry the drop takes.
  // The name is stored without the "?", and a count of exactly one also rules out a double drop.
  for (const ItemRecord& item : g.game.combat.GroundItems) {
    if (item.Name == "头盔") ++on_ground;
  }
  EXPECT_EQ(on_ground, 1);
}

// Slot 30 is filled before slot 24, so taking from 24 shows that the slot number decides, not the
// order of arrival. Slot 11 is lower still but belongs to the belt, which neither the count nor
// the taking looks at.
TEST(GiveAndTake, TakeEmptiesTheLowestBagSlotOfThatName) {
  InventoryGame g;
  g.slot(30) = Potion("金创药");
  g.slot(24) = Potion("金创药");
  g.slot(11) = Potion("金创药");
  EXPECT_EQ(realm::CountBagItems(g.game, "金创药"), 2);
  EXPECT_EQ(realm::CountBagItems(g.game, "金币100"), 0);
  realm::TakeItem(g.game, "金创药");
  EXPECT_TRUE(g.slot(24).IsEmpty());
  EXPECT_EQ(g.slot(30).Name, "金创药");
  EXPECT_EQ(g.slot(11).Name, "金创药") << "the belt is not the bag";
  // Taking a name that the bag lacks changes nothing: the one potion left in slot 30 is still
  // counted.
  realm::TakeItem(g.game, "回城卷");
  EXPECT_EQ(realm::CountBagItems(g.game, "金创药"), 1);
}

// Clothes 3, belt potion 1 and bag sword 5 leave 35 - 9 = 26. The sword in slot 70 is in the bank;
// counting it as well would give 21.
TEST(Capacity, CountsWornBeltAndBagButNotTheBank) {
  InventoryGame g;
  g.hero().Heavy = 35;  // the clothes weigh 3
  g.slot(11) = Potion("金创药");
  g.slot(50) = Weapon("剑", 1, 2, 0);
  g.slot(70) = Weapon("剑", 1, 2, 0);
  EXPECT_EQ(realm::FreeCapacity(g.game), 35 - 3 - 1 - 5);
}

TEST(Capacity, CraftedWeightsAndValuesAreHeldInsteadOfWrapping) {
  InventoryGame g;
  g.hero().Heavy = 35;
  ItemRecord heavy = Potion("铁块");
  heavy.Weight = 2147483647;
  // Four such weights plus the clothes' 3 would wrap to -1 in 32 bits and report 36 free. The sum
  // is held at the maximum instead, so the capacity becomes a large negative number.
  for (int s = 21; s <= 24; ++s) g.slot(s) = heavy;
  EXPECT_EQ(realm::CarriedWeight(g.hero()), 2147483647);
  EXPECT_EQ(realm::FreeCapacity(g.game), 35 - 2147483647) << "no room, not a wrapped-around plenty";
  ItemRecord light = Potion("羽毛");
  // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
  // The total weight is then so far below zero that 35 minus it passes the maximum, and the result
  // is held there too.
  light.Weight = -2147483647 - 1;
  for (int s = 21; s <= 24; ++s) g.slot(s) = light;
  EXPECT_EQ(realm::FreeCapacity(g.game), 2147483647);

  // Wearing a crafted ring does not wrap the hero's values around.
  PlayerCharacter& h = g.hero();
  h.DcMax = 10;
  h.Acc = -10;
  ItemRecord ring = Ring("魔戒", 2147483647, -2147483647 - 1);
  realm::ApplyItemValues(h, ring, +1);
  EXPECT_EQ(h.DcMax, 2147483647);
  EXPECT_EQ(h.Acc, -2147483647 - 1);
  // The clamped value no longer knows the 10 it started from: 2147483647 - 2147483647 is 0. Acc
  // likewise ends at 0 and not at -10. Subtracting the smallest int must also work without
  // negating it first, since its negative does not fit an int.
  realm::ApplyItemValues(h, ring, -1);
  EXPECT_EQ(h.DcMax, 0);
  EXPECT_EQ(h.Acc, 0) << "taking off subtracts the item's value, within the range";
}

// One ring makes the round trip from bag slot 21 to worn slot 8 and back. SelectedSlot is 0 when
// nothing is selected, and the ShItem frame is shown only between the selecting click and the
// move.
TEST(Mouse, LeftSelectsThenMovesAndRightTakesOffOrUses) {
  InventoryGame g;
  // Clicks go through the user interface, so the panel holding the slots has to be visible to
  // receive them.
  g.Get("Psys2").visible = true;
  g.slot(21) = Ring("戒指", 2, 0);
  ASSERT_TRUE(g.h.ui->Click("Iitem(21)"));
  EXPECT_EQ(g.game.hero_input.SelectedSlot, 21);
  EXPECT_TRUE(g.Get("ShItem").visible);
  ASSERT_TRUE(g.h.ui->Click("Iitem(8)"));
  EXPECT_EQ(g.slot(8).Name, "戒指");
  EXPECT_EQ(g.game.hero_input.SelectedSlot, 0);
  EXPECT_FALSE(g.Get("ShItem").visible);
  ASSERT_TRUE(g.h.ui->Click("Iitem(8)", platform::MouseButton::Right));
  EXPECT_TRUE(g.slot(8).IsEmpty());
  EXPECT_EQ(g.slot(21).Name, "戒指");

  // Two right clicks within 501 ms: one use.
  g.slot(22) = Potion("金创药");
  // Puts the clock well away from the start, so the waiting time between uses cannot swallow the
  // first click.
  g.h.clock->Advance(10000);
  ASSERT_TRUE(g.h.ui->Click("Iitem(22)", platform::MouseButton::Right));
  const uint32_t first = g.game.hero_input.LastUseTick;
  EXPECT_EQ(first, g.h.clock->TickCount());
  // At exactly 500 ms the click is still ignored and LastUseTick stays; one more millisecond lets
  // it through. A refused click must not restart the wait, or the third click would fail as well.
  g.h.clock->Advance(500);
  ASSERT_TRUE(g.h.ui->Click("Iitem(22)", platform::MouseButton::Right));
  EXPECT_EQ(g.game.hero_input.LastUseTick, first);
  g.h.clock->Advance(1);
  ASSERT_TRUE(g.h.ui->Click("Iitem(22)", platform::MouseButton::Right));
  EXPECT_EQ(g.game.hero_input.LastUseTick, first + 501);
}

// A right click on a sword in the bag did nothing: nobody found out how to wear it.
TEST(Mouse, RightOnBagEquipmentWearsItOnItsSlot) {
  struct Case {
    const char* what;
    ItemRecord item;
    std::vector<std::pair<int, ItemRecord>> worn;  // worn before the click
    int lands;                                     // worn slot it lands on, 0 for none
    const char* in_bag;                            // what bag slot 23 holds afterwards
    const char* message;                           // the red message, "" for none
  };
  // A ring takes whichever ring slot is free. With both occupied it goes to slot 8, and that
  // slot's old ring comes back into bag slot 23. The last case wants 99 attack and so keeps the
  // sword where it was.
  const Case cases[] = {
      {"a sword onto the empty hand", Weapon("长剑", 4, 9, 0), {}, 1, "", ""},
      {"the worn sword comes into the bag slot",
       Weapon("长剑", 4, 9, 0),
       {{1, Weapon("木剑", 1, 3, 0)}},
       1,
       "木剑",
       ""},
      {"a ring onto the free second ring slot", Ring("新戒", 5, 3), {{8, Ring("旧戒", 2, 1)}}, 9, "", ""},
      {"a ring onto the first when both are worn",
       Ring("新戒", 5, 3),
       {{8, Ring("甲戒", 2, 1)}, {9, Ring("乙戒", 1, 1)}},
       8,
       "甲戒",
       ""},
      {"needs not met: nothing moves", Weapon("巨剑", 10, 20, 99), {}, 0, "巨剑", "你的攻击不够"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InventoryGame g;
    g.Get("Psys2").visible = true;
    // Worn items go on before `before` is copied, so the copy already contains their values.
    for (const auto& [s, item] : c.worn) g.Wear(s, item);
    g.slot(23) = c.item;
    const PlayerCharacter before = g.hero();
    ASSERT_TRUE(g.h.ui->Click("Iitem(23)", platform::MouseButton::Right));
    EXPECT_EQ(g.slot(23).Name, c.in_bag);
    // Wearing by right click is a single step: it must leave no selection and no frame behind.
    EXPECT_EQ(g.game.hero_input.SelectedSlot, 0);
    EXPECT_FALSE(g.Get("ShItem").visible);
    EXPECT_EQ(g.game.combat.Messages[1].Text, c.message);
    if (c.lands == 0) {
      EXPECT_EQ(g.hero().DcMax, before.DcMax);
      continue;
    }
    EXPECT_EQ(g.slot(c.lands).Name, c.item.Name);
    // A name in `in_bag` means a swap, so the replaced item's DcMax comes off: for the two-ring
    // case 5 - 2 = +3. With the second ring slot free nothing is replaced, and the full 5 is
    // added.
    const int off = c.in_bag[0] != 0 ? before.Items[static_cast<size_t>(c.lands)].DcMax : 0;
    EXPECT_EQ(g.hero().DcMax, before.DcMax + c.item.DcMax - off);
  }

  // A potion in the bag is still drunk, and the belt is never worn from.
  InventoryGame g;
  g.Get("Psys2").visible = true;
  // A living hero is needed for the click to count, and the clock moved on below keeps the wait
  // between uses out of the way.
  g.hero().HP = 1;
  g.slot(24) = Potion("金创药");
  g.h.clock->Advance(10000);
  ASSERT_TRUE(g.h.ui->Click("Iitem(24)", platform::MouseButton::Right));
  EXPECT_TRUE(g.slot(24).IsEmpty());
  EXPECT_TRUE(g.slot(1).IsEmpty());
}

// One left click is enough on the belt: the item moves at once instead of being selected. Slot 21
// is already filled, so it goes to 22, the first free bag slot.
TEST(Mouse, ABeltClickMovesTheBeltItemIntoTheBag) {
  InventoryGame g;
  g.Get("PBkDown1").visible = true;
  g.slot(13) = Potion("金创药");
  g.slot(21) = Potion("太阳水");
  ASSERT_TRUE(g.h.ui->Click("Iitem(13)"));
  EXPECT_TRUE(g.slot(13).IsEmpty());
  EXPECT_EQ(g.slot(22).Name, "金创药");
}

// Calls the mouse handler directly, with the last argument standing for Ctrl. The item that gets
// dropped lies in slot 14, so this covers the belt; the worn ring stays on under the same click.
TEST(Mouse, CtrlDropsABagItemButNotAWornOne) {
  InventoryGame g;
  g.game.map.SubMapCount = 1;
  g.game.world.SubMap = 1;
  g.game.map.SubMapWidth[1] = 100;
  g.game.map.SubMapHeight[1] = 100;
  g.Wear(8, Ring("戒指", 1, 0));
  g.slot(14) = Potion("金创药");
  realm::OnItemMouseDown(g.game, 8, true, true);
  EXPECT_EQ(g.slot(8).Name, "戒指");
  realm::OnItemMouseDown(g.game, 14, true, true);
  EXPECT_TRUE(g.slot(14).IsEmpty());
  bool dropped = false;
  for (const ItemRecord& item : g.game.combat.GroundItems) dropped |= item.Name == "金创药";
  EXPECT_TRUE(dropped);
}

// The same left click selects the ring for a living hero, as the first mouse test shows, so HP 0
// is the reason nothing is selected here.
TEST(Mouse, NothingHappensWhileTheHeroIsDead) {
  InventoryGame g;
  g.slot(21) = Ring("戒指", 2, 0);
  g.hero().HP = 0;
  realm::OnItemMouseDown(g.game, 21, true, false);
  EXPECT_EQ(g.game.hero_input.SelectedSlot, 0);
}

// One item with nearly every extra set fixes the order and spacing of the parts. The skill bonus
// comes from SP, the forge part from dzlevel and the level from Ex, where 4001 reads as level 2.
// The value line ends in a space, which the comparison includes.
TEST(Tooltip, NameAndValueLines) {
  ItemRecord sword = Weapon("屠龙", 5, 12, 20);
  sword.NdLevel = 30;
  sword.Ex = 4001;
  sword.SP = 3;
  sword.dzlevel = 2;
  sword.Acc = 1;
  sword.MaBi = 3;
  sword.DcSpeed = 2;
  EXPECT_EQ(realm::ItemNameLine(sword), "屠龙『 等级：30 攻：20 』重量：5 火龙剑+1 锻造+2 Lv：2");
  EXPECT_EQ(realm::ItemValuesLine(sword), "攻击 5-12 准确+1 3%麻痹 急攻 ");
  ItemRecord potion = Potion("强效金创药");
  potion.Type = 2;
  potion.Mp = 10;
  EXPECT_EQ(realm::ItemNameLine(potion), "强效金创药 重量：1");  // no needs: no empty brackets
  EXPECT_EQ(realm::ItemValuesLine(potion), "HP+30 MP+10 快速恢复 ");
  // Skills 5 and 6 have no bonus text, and the enhancement pass never rolls them either. The text
  // for 15 starts with a space because it is appended to the name line.
  EXPECT_EQ(realm::SkillBonusText(5), "");
  EXPECT_EQ(realm::SkillBonusText(6), "");
  EXPECT_EQ(realm::SkillBonusText(15), " 太极炎阵+1");
}

TEST(Tooltip, ShowsAtTheSlotsRowAndHidesOverAnEmptySlot) {
  InventoryGame g;
  g.slot(21) = Ring("戒指", 2, 0);
  realm::ShowItemTooltip(g.game, 5);
  platform::Control& tip = g.Get("PItemInf");
  EXPECT_TRUE(tip.visible);
  EXPECT_EQ(tip.top, 80);
  // Slot 5 holds an item from the loaded save, so its text is compared with the formatter's output
  // instead of a fixed string.
  EXPECT_EQ(g.Get("ItemInf(1)").text, realm::ItemNameLine(g.slot(5)));
  realm::ShowItemTooltip(g.game, 21);
  EXPECT_EQ(tip.top, 280);
  EXPECT_EQ(g.Get("ItemInf(2)").text, "攻击 0-2 幸运+1 ");
  g.slot(13) = Potion("金创药");
  g.slot(14) = {};
  g.slot(30) = {};
  struct Case {
    int slot;
    bool shown;
  };
  // From a shown tooltip: a belt item gets none of its own and leaves it; any empty slot,
  // on the belt as well, hides it.
  const Case cases[] = {{13, true}, {14, false}, {30, false}, {5, true}};
  for (const Case& c : cases) {
    // Every case starts from a tooltip that is showing, because an earlier case may have hidden
    // it. Without this, "leaves it" and "shows its own" could not be told from "hides it".
    realm::ShowItemTooltip(g.game, 21);
    realm::ShowItemTooltip(g.game, c.slot);
    EXPECT_EQ(tip.visible, c.shown) << c.slot;
  }
}

}  // namespace

// Tooltips and the selection frame stayed on screen after the pointer had gone: over the map
// after a click, over the attribute page, from a skill icon.
TEST(Tooltip, NothingStaysOnceThePointerHasLeft) {
  InventoryGame g;
  g.hero().HP = 10;
  g.Get("Psys2").visible = true;
  g.slot(21) = Ring("戒指", 2, 0);
  platform::Control& tip = g.Get("PItemInf");
  // Sends a real mouse-move event through the interface, so hit testing decides which control is
  // entered and which is left.
  auto move_to = [&](platform::Point p) {
    platform::Event e;
    e.kind = platform::EventKind::MouseMove;
    e.x = p.x;
    e.y = p.y;
    g.h.ui->HandleEvent(e);
  };
  // Controls are placed relative to their parents, so the screen rectangle is needed; 5 pixels in
  // from the corner is clearly within a slot.
  auto inside = [&](std::string_view name) {
    const platform::Rect r = g.Get(name).ScreenRect();
    return platform::Point{r.left + 5, r.top + 5};
  };
  const platform::Point map{100, 300};  // on the game screen, away from every panel
  // Guards the rest of the test: were a panel over this point, moving to it would not count as
  // leaving for the map.
  ASSERT_EQ(g.h.ui->ControlAt(map.x, map.y), &g.Get("GameScreen"));

  move_to(inside("Iitem(21)"));
  EXPECT_TRUE(tip.visible);
  move_to(map);
  EXPECT_FALSE(tip.visible) << "moved onto the map";

  // Selected with a click: the frame lies over the slot and takes the moves; off it, the tip
  // goes, the frame stays with the selection.
  move_to(inside("Iitem(21)"));
  ASSERT_TRUE(g.h.ui->Click("Iitem(21)"));
  ASSERT_EQ(g.game.hero_input.SelectedSlot, 21);
  move_to(inside("Iitem(21)"));
  // The frame, not the slot, is now the topmost control here, so it has to show and hide the
  // tooltip itself.
  EXPECT_EQ(g.h.ui->ControlAt(inside("Iitem(21)").x, inside("Iitem(21)").y), &g.Get("ShItem"));
  EXPECT_TRUE(tip.visible);
  move_to(map);
  EXPECT_FALSE(tip.visible) << "moved off the selection frame";
  EXPECT_TRUE(g.Get("ShItem").visible);

  // A selected worn slot under the attribute page: the page covers the frame as well.
  g.Wear(1, Weapon("木剑", 1, 3, 0));
  ASSERT_TRUE(g.h.ui->Click("Iitem(21)", platform::MouseButton::Right));  // ends the selection
  ASSERT_TRUE(g.h.ui->Click("Iitem(1)"));
  ASSERT_EQ(g.game.hero_input.SelectedSlot, 1);
  g.Get("Psx").visible = true;
  const platform::Point worn = inside("Iitem(1)");
  platform::Control* top = g.h.ui->ControlAt(worn.x, worn.y);
  // The control found may be a child of the page, so the loop climbs its parents. Reaching Psx
  // proves the page is on top; running out of parents leaves null and fails the check below.
  for (; top != nullptr && top != &g.Get("Psx"); top = top->Parent()) EXPECT_NE(top, &g.Get("ShItem"));
  EXPECT_NE(top, nullptr) << "the page lies on top";
  g.Get("Psx").visible = false;

  // The skill page's icons share the tooltip.
  g.Get("Pmc").visible = true;
  move_to(inside("McI(1)"));
  EXPECT_TRUE(tip.visible);
  move_to(map);
  EXPECT_FALSE(tip.visible) << "moved off a skill icon";
}

// Nothing told a new player that the keys 1 to 6 use the belt slots.
TEST(Belt, EachSlotShowsItsKeyAndStillTakesClicksInTheCorner) {
  InventoryGame g;
  g.Get("PBkDown1").visible = true;
  g.slot(11) = Potion("金创药");
  // Drops the drawing calls recorded so far, so only the single Render that follows is searched
  // for the digits.
  g.h.gfx->ClearCalls();
  g.h.ui->Render();
  for (int key = 1; key <= 6; ++key) {
    SCOPED_TRACE(key);
    // Key 1 belongs to slot 11 and key 6 to slot 16. Only slot 11 holds an item, so the digits
    // must appear on filled and empty slots alike.
    const platform::Rect r = g.Get(platform::Ui::ArrayName("Iitem", 10 + key)).ScreenRect();
    bool shown = false;
    for (const platform::GfxCall& call : g.h.gfx->Calls()) {
      shown = shown || (call.op == platform::GfxOp::Text && call.text == std::to_string(key) &&
                        r.Contains(static_cast<int>(call.x), static_cast<int>(call.y)));
    }
    EXPECT_TRUE(shown);
    // The topmost control in the corner must still be the slot itself, or the digit drawn there
    // would swallow the click.
    EXPECT_EQ(g.h.ui->ControlAt(r.left + 3, r.top + 3), &g.Get(platform::Ui::ArrayName("Iitem", 10 + key)));
  }
}
