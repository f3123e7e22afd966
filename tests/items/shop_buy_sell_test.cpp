// The shop and the buyer driven through their panels: the price checks in their
// order, the money edges, a full bag, the sellable kinds and the picked bag
// item.
#include <gtest/gtest.h>

#include <climits>

#include "items/inventory_space.h"
#include "script/interpreter.h"
#include "script/npc_dialog.h"
#include "shop_fixture.h"

namespace {

using shoptest::ShopWorld;

// Opens the shop with one line, as a "#BUY" script does.
void OpenShop(ShopWorld& w, const char* name) {
  realm::OpenBuyPanel(w.game);
  realm::AddBuyListEntry(w.game, name);
}

TEST(Shop, AScriptFillsTheListAndAClickShowsIconPriceAndTooltip) {
  ShopWorld w;
  realm::RunScript(w.game, "#BUY\r\n短剑\r\n金创药\r\n#ENDBUY\r\n", 1);
  ASSERT_TRUE(w.Get("Pbuy").visible);
  // Both panels are put in the opposite state by hand, so the later checks can pass only if the
  // click on the list changes them.
  w.Get("Psys2").visible = false;
  w.Get("Pmc").visible = true;
  ASSERT_EQ(w.Get("BuyList").Items(), (std::vector<std::string>{"短剑", "金创药"}));
  ASSERT_TRUE(w.h.ui->Choose("BuyList", 0));
  EXPECT_EQ(w.Text("Lbuy"), "65") << "the table price, not the selling value";
  EXPECT_EQ(w.WavsNamed("按键1.wav"), 1);
  EXPECT_NE(w.Get("Ibuy").picture, platform::TextureId::None);
  EXPECT_TRUE(w.Get("Psys2").visible) << "the inventory is opened";
  EXPECT_FALSE(w.Get("Pmc").visible) << "on its inventory page, not the skill page";
  const platform::Control& tip = w.Get("PItemInf");
  EXPECT_TRUE(tip.visible);
  EXPECT_EQ(tip.top, 4890 / 15);
  EXPECT_EQ(w.Get("ItemInf(1)").text, "短剑『 等级：1 』重量：5 Lv：0");
  EXPECT_EQ(w.Get("ItemInf(2)").text, "攻击 1-4 ");
}

// One purchase attempt. When message is not empty the purchase is refused, and money_after then
// equals money.
struct BuyCase {
  const char* what;
  const char* item;
  int money;
  int spare;  // carrying capacity left
  bool bag_full;
  const char* message;  // "" for a purchase
  int money_after;
};

// The cases that fail two checks at once show the order through the message that is posted. The
// stone with 10 to spare and no gold reports the capacity, and the full bag with no gold reports
// the bag. The limits are inclusive: a weight of 5 fits into 5 spare, and 65 coins pay a price of
// 65.
TEST(Shop, BuyingChecksCapacityThenSlotsThenGold) {
  const BuyCase cases[] = {
      {"exactly the price", "短剑", 65, 500, false, "", 0},
      {"one coin short", "短剑", 64, 500, false, "金币不足！", 64},
      {"plenty", "短剑", 1000, 500, false, "", 935},
      {"capacity exactly the weight", "短剑", 65, 5, false, "", 0},
      {"one short of the weight, with free slots", "短剑", 65, 4, false, "您的剩余负重力不足！", 65},
      {"a heavy stone", "石碑", 100, 49, false, "您的剩余负重力不足！", 100},
      {"bag full", "金创药", 100, 500, true, "道具栏已满！", 100},
      {"bag full and poor: the bag is checked first", "金创药", 0, 500, true, "道具栏已满！", 0},
      {"too heavy and poor: capacity is checked first", "石碑", 0, 10, false, "您的剩余负重力不足！", 0},
  };
  for (const BuyCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShopWorld w;
    w.game.hero.Money = c.money;
    if (c.bag_full) w.FillBag("密信");
    // This moves Heavy by the difference between the wanted and the current free capacity. If 900
    // were free and spare is 5, Heavy would drop by 895. The bag must be filled before this line,
    // because items added later could change the capacity that was just set.
    w.game.hero.Heavy += c.spare - realm::FreeCapacity(w.game);
    // Taken after the optional filling, so a refused purchase can be compared with the same number
    // and a successful one with one slot less.
    const int free_before = realm::FreeBagSlots(w.game);
    OpenShop(w, c.item);
    ASSERT_TRUE(w.h.ui->Choose("BuyList", 0));
    w.Click("Command12");
    EXPECT_EQ(w.game.hero.Money, c.money_after);
    EXPECT_EQ(w.WavsNamed("按键1.wav"), 2) << "the list click and the buy click";
    if (std::string(c.message).empty()) {
      EXPECT_EQ(realm::CountBagItems(w.game, c.item), 1);
      EXPECT_EQ(realm::FreeBagSlots(w.game), free_before - 1);
      EXPECT_TRUE(w.Messages().empty());
    } else {
      EXPECT_EQ(realm::FreeBagSlots(w.game), free_before);
      EXPECT_EQ(w.LastMessage(), c.message);
      // A refusal is also recognised by its colour, with blue at full strength and no red.
      EXPECT_EQ(w.LastMessageLine().B, 255);
      EXPECT_EQ(w.LastMessageLine().R, 0);
    }
  }
}

TEST(Shop, ABoughtItemIsPlainAndTheSameAsTheTableGives) {
  ShopWorld w;
  w.game.hero.Money = 65;
  OpenShop(w, "短剑");
  ASSERT_TRUE(w.h.ui->Choose("BuyList", 0));
  // The queued value must stay unused. The draw count of 0 at the end proves that buying makes no
  // random draw at all, which is stronger than finding no enhancement on the sword.
  w.h.random->Push(0.0);  // would pass every enhancement chance if one were drawn
  w.Click("Command12");
  const realm::ItemRecord& sword = w.slot(realm::kBagFirst);
  EXPECT_EQ(sword.Name, "短剑");
  EXPECT_EQ(sword.JP, 0);
  // Half of 65 is 32 with the fraction dropped, so buying the sword and selling it again costs 33
  // coins.
  EXPECT_EQ(sword.Money, 32) << "it sells back for half";
  EXPECT_EQ(w.h.random->DrawCount(), 0);
}

TEST(Shop, NothingHappensWithoutAChosenLine) {
  ShopWorld w;
  w.game.hero.Money = 500;
  OpenShop(w, "短剑");
  w.Click("Command12");
  EXPECT_EQ(w.game.hero.Money, 500);
  // The bag runs from slot 21 to slot 56, so 36 free slots means that it is still empty.
  EXPECT_EQ(realm::FreeBagSlots(w.game), 36);
  EXPECT_EQ(w.WavsNamed("按键1.wav"), 0);
}

TEST(Shop, GiveUpClosesEverythingAndClearsThePreviews) {
  ShopWorld w;
  // With sounds off the click on the list stays silent, so the one click sound counted at the end
  // belongs to the closing button.
  w.game.options.SoundOn = false;
  OpenShop(w, "短剑");
  ASSERT_TRUE(w.h.ui->Choose("BuyList", 0));
  // Set by hand, so that closing has a pause to end.
  w.game.world.Paused = true;
  w.Click("Command11");
  EXPECT_FALSE(w.Get("Pbuy").visible);
  EXPECT_FALSE(w.Get("PItemInf").visible);
  EXPECT_EQ(w.Get("Ibuy").picture, platform::TextureId::None);
  EXPECT_EQ(w.Text("Lbuy"), "");
  EXPECT_FALSE(w.game.world.Paused);
  EXPECT_EQ(w.WavsNamed("按键1.wav"), 1) << "closing clicks even with sounds off";
}

TEST(Shop, EveryGiveUpButtonAndCloseDropThePickAndClearThePreviews) {
  struct Case {
    void (*open)(realm::Game&);
    const char* panel;
    const char* close;
  };
  const Case cases[] = {
      {realm::OpenSellPanel, "Psell", "Command9"},
      {realm::OpenWeaponUpgradePanel, "PwUP", "Command13"},
      {realm::OpenBankPanel, "Pbank", "Lquit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.close);
    ShopWorld w;
    // The dialog is opened before the service panel because each of these buttons has to close
    // both.
    realm::ShowDialogPanel(w.game);
    c.open(w.game);
    w.Put(36, "短剑");
    w.Pick(36);
    ASSERT_EQ(w.game.hero_input.SelectedSlot, 36);
    // Isell is filled in all three cases, even when the open panel is the weapon upgrade or the
    // bank. A pick therefore reaches previews outside the open panel, and closing has to clear all
    // of them, not just its own.
    ASSERT_NE(w.Get("Isell").picture, platform::TextureId::None);
    w.Click(c.close);
    EXPECT_FALSE(w.Get(c.panel).visible);
    EXPECT_FALSE(w.Get("Pspt").visible);
    EXPECT_EQ(w.game.hero_input.SelectedSlot, 0);
    EXPECT_FALSE(w.Get("ShItem").visible);
    for (const char* preview : {"Isell", "IwUP", "Ibank"}) {
      EXPECT_EQ(w.Get(preview).picture, platform::TextureId::None) << preview;
    }
    EXPECT_EQ(w.Text("Lsell"), "");
    EXPECT_EQ(w.slot(36).Name, "短剑") << "closing sells nothing";
  }
}

// An item picked with no service open (to move it in the bag) must not follow into a
// service panel: opening one starts with nothing picked and an empty preview and price.
TEST(Shop, OpeningAServicePanelDropsAnEarlierPick) {
  struct Case {
    void (*open)(realm::Game&);
    const char* panel;
  };
  const Case cases[] = {
      {realm::OpenSellPanel, "Psell"},
      {realm::OpenWeaponUpgradePanel, "PwUP"},
      {realm::OpenBankPanel, "Pbank"},
      {realm::OpenBuyPanel, "Pbuy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.panel);
    ShopWorld w;
    // A known small purse makes an unwanted sale visible: selling the sword would raise it from 10
    // to 42.
    w.game.hero.Money = 10;
    w.Put(21, "短剑");
    w.Get("Psys2").visible = true;  // the bag opened with its key
    w.Pick(21);                     // picked to move it; no service open yet
    ASSERT_EQ(w.game.hero_input.SelectedSlot, 21);
    ASSERT_NE(w.Get("Isell").picture, platform::TextureId::None);
    ASSERT_EQ(w.Text("Lsell"), "32");
    c.open(w.game);
    EXPECT_TRUE(w.Get(c.panel).visible);
    EXPECT_EQ(w.game.hero_input.SelectedSlot, 0);
    EXPECT_FALSE(w.Get("ShItem").visible);
    EXPECT_EQ(w.Text("Lsell"), "");
    for (const char* preview : {"Isell", "IwUP", "Ibank"}) {
      EXPECT_EQ(w.Get(preview).picture, platform::TextureId::None) << preview;
    }
    // Only the first case has Psell open, so this click is made only there. If slot 21 were still
    // selected, the sword would be sold and both checks below would fail.
    if (w.Get("Psell").visible) w.Click("Command10");  // selling now needs a fresh pick
    EXPECT_EQ(w.slot(21).Name, "短剑");
    EXPECT_EQ(w.game.hero.Money, 10);
  }
}

TEST(Sell, APickedBagItemSellsForItsValue) {
  ShopWorld w;
  w.game.hero.Money = 10;
  w.Put(23, "短剑");
  realm::OpenSellPanel(w.game);
  w.Pick(23);
  EXPECT_EQ(w.game.hero_input.SelectedSlot, 23);
  EXPECT_EQ(w.Text("Lsell"), "32");
  EXPECT_NE(w.Get("Isell").picture, platform::TextureId::None);
  w.Click("Command10");
  // The price is the value stored in the item, so 10 + 32 = 42.
  EXPECT_EQ(w.game.hero.Money, 42);
  EXPECT_TRUE(w.slot(23).IsEmpty());
  EXPECT_EQ(w.game.hero_input.SelectedSlot, 0);
  EXPECT_FALSE(w.Get("ShItem").visible);
  EXPECT_EQ(w.Text("Lsell"), "");
  EXPECT_EQ(w.Get("Isell").picture, platform::TextureId::None);
}

// One sale attempt on an item whose Type and Money are overwritten. When sold is false, both the
// slot and the purse must stay as they were.
struct SellCase {
  const char* what;
  int type;
  int value;
  int money;
  bool sold;
};

// A value of 0 still sells, for no gold, while -1 does not. At the upper end INT_MAX - 50 plus 50
// gives exactly INT_MAX and is accepted. Starting one coin higher, the sum would not fit an int,
// so the sale is refused and the item stays.
TEST(Sell, OnlySellableItemsSellAndTheGoldNeverOverflows) {
  const SellCase cases[] = {
      {"an ordinary item", 0, 50, 0, true},
      {"kind 99", 99, 50, 0, false},
      {"value -1", 0, -1, 0, false},
      {"value 0", 0, 0, 0, true},
      {"the largest purse exactly reached", 0, 50, INT_MAX - 50, true},
      {"one coin past the largest purse", 0, 50, INT_MAX - 49, false},
  };
  for (const SellCase& c : cases) {
    SCOPED_TRACE(c.what);
    ShopWorld w;
    w.game.hero.Money = c.money;
    w.Put(30, "回城卷");
    // Type and value are changed before the panel opens and the item is picked, so both the pick
    // and the sale work with the values of the case.
    w.slot(30).Type = c.type;
    w.slot(30).Money = c.value;
    realm::OpenSellPanel(w.game);
    w.Pick(30);
    w.Click("Command10");
    EXPECT_EQ(w.slot(30).IsEmpty(), c.sold);
    // The sum is formed only for cases that sell. Computing it for the refused overflow case would
    // itself overflow a signed int, which is undefined behaviour.
    EXPECT_EQ(w.game.hero.Money, c.sold ? c.money + c.value : c.money);
    EXPECT_EQ(w.WavsNamed("按键1.wav"), 1);
  }
}

TEST(Sell, NothingIsSoldWithoutAPickedBagItem) {
  ShopWorld w;
  w.game.hero.Money = 7;
  w.Put(1, "短剑");  // a worn weapon
  realm::OpenSellPanel(w.game);
  w.Click("Command10");  // nothing picked
  w.Pick(1);             // worn items cannot be picked while the buyer is open
  EXPECT_EQ(w.game.hero_input.SelectedSlot, 0);
  w.Click("Command10");
  // The selection is written directly because a click on a worn item is refused. This makes the
  // sell button check for itself that the slot belongs to the bag, without relying on the picking
  // step.
  w.game.hero_input.SelectedSlot = 1;  // picked before the panel opened
  w.Click("Command10");
  EXPECT_EQ(w.slot(1).Name, "短剑");
  w.game.hero_input.SelectedSlot = 24;  // an empty bag slot
  w.Click("Command10");
  // One check covers all four clicks on the sell button: nothing picked, a refused pick, a worn
  // slot and an empty bag slot.
  EXPECT_EQ(w.game.hero.Money, 7);
}

}  // namespace
