// Weapon forging through the smith's panel: the requirements text per level,
// the charges, exact outcomes under scripted draws (the chance, then the extras
// in their order), the destroyed weapon on failure and the save written at
// once.
#include <gtest/gtest.h>

#include <string>

#include "items/forge_rules.h"
#include "shop_fixture.h"

namespace {

using shoptest::ShopWorld;

constexpr int kWeaponSlot = 30;

struct ForgeWorld : ShopWorld {
  // A weapon of forge level `level` in the bag, `ores` ore and `money` gold,
  // the smith open.
  ForgeWorld(int level, int ores, int money) {
    Put(kWeaponSlot, "短剑");
    slot(kWeaponSlot).dzlevel = level;
    for (int i = 0; i < ores; ++i) Put(realm::kBagFirst + i, "铁矿石");
    game.hero.Money = money;
    realm::OpenWeaponUpgradePanel(game);
  }
  realm::ItemRecord& weapon() { return slot(kWeaponSlot); }
  // Picks the weapon, scripts the draws and clicks "武器升级".
  void Forge(std::vector<double> draws) {
    Pick(kWeaponSlot);
    for (double r : draws) h.random->Push(r);
    draw_base = h.random->DrawCount();
    Click("Command21");
  }
  int Draws() const { return h.random->DrawCount() - draw_base; }
  // The character as the save file holds it now.
  realm::SavedCharacter Saved() {
    auto read = realm::ReadSaveFile(SaveFile("张三"), "张三");
    EXPECT_TRUE(read);
    return read ? *read : realm::SavedCharacter{};
  }
  int draw_base = 0;
};

struct ChargeCase {
  int level, ores, gold;
  const char* ore_text;
  const char* fee_text;
};

// The ore and fee the smith quotes run ahead of what is charged from level 3
// on.
const ChargeCase kCharges[] = {
    {0, 1, 500, "铁矿石1块", "锻造费用：500"},   {1, 1, 800, "铁矿石1块", "锻造费用：800"},
    {2, 1, 1000, "铁矿石1块", "锻造费用：1000"}, {3, 1, 1200, "铁矿石1块", "锻造费用：1500"},
    {4, 1, 1500, "铁矿石2块", "锻造费用：1800"}, {5, 2, 1800, "铁矿石2块", "锻造费用：2000"},
    {6, 2, 2000, "铁矿石2块", "锻造费用：2500"}, {7, 2, 2500, "铁矿石2块", "锻造费用：2800"},
    {8, 3, 3000, "铁矿石3块", "锻造费用：3000"},
};

TEST(Forge, PickingAnItemShowsWhatForgingItNeeds) {
  for (const ChargeCase& c : kCharges) {
    SCOPED_TRACE(c.level);
    ForgeWorld w(c.level, 0, 0);
    w.Pick(kWeaponSlot);
    EXPECT_EQ(w.Text("LwUP"), "武器当前等级：" + std::to_string(c.level) + "\r\n\r\n锻造材料：\r\n" + c.ore_text +
                                  "\r\n\r\n" + c.fee_text);
    EXPECT_NE(w.Get("IwUP").picture, platform::TextureId::None);
  }
  ForgeWorld w(9, 0, 0);
  w.Pick(kWeaponSlot);
  EXPECT_EQ(w.Text("LwUP"), "武器当前等级：9\r\n这件武器不能再锻造了");
  w.Put(40, "布衣");
  w.Pick(40);  // the weapon's selection is dropped and the clothes picked
  EXPECT_EQ(w.Text("LwUP"), "请选择一件武器");
}

TEST(Forge, EachLevelChargesItsOreAndGoldExactly) {
  for (const ChargeCase& c : kCharges) {
    SCOPED_TRACE(c.level);
    ForgeWorld w(c.level, c.ores, c.gold);
    w.Forge({0.0});
    EXPECT_EQ(w.game.hero.Money, 0) << "exactly enough gold";
    EXPECT_EQ(realm::CountBagItems(w.game, "铁矿石"), 0);
    EXPECT_EQ(w.weapon().dzlevel, c.level + 1) << "a draw of 0 always succeeds";
  }
}

struct ShortCase {
  const char* what;
  int level, ores, money;
};

TEST(Forge, MissingOreOrGoldTakesNothing) {
  const ShortCase cases[] = {
      {"one coin short", 1, 1, 799},
      {"no ore", 1, 0, 800},
      {"one ore short at level 8", 8, 2, 3000},
      {"one ore short at level 5", 5, 1, 1800},
  };
  for (const ShortCase& c : cases) {
    SCOPED_TRACE(c.what);
    ForgeWorld w(c.level, c.ores, c.money);
    w.Forge({});
    EXPECT_EQ(w.Text("LwUP"), "升级条件不足！");
    EXPECT_EQ(w.game.hero.Money, c.money);
    EXPECT_EQ(realm::CountBagItems(w.game, "铁矿石"), c.ores);
    EXPECT_EQ(w.weapon().dzlevel, c.level);
    EXPECT_EQ(w.Draws(), 0);
  }
}

TEST(Forge, OnlyAPickedBagWeaponCanBeForged) {
  ForgeWorld w(0, 1, 500);
  w.Click("Command21");  // nothing picked
  EXPECT_EQ(w.Text("LwUP"), "请选择一件武器");
  w.Put(41, "布衣");
  w.Pick(41);
  w.Click("Command21");
  EXPECT_EQ(w.Text("LwUP"), "请选择一件武器");
  w.slot(1) = w.weapon();
  w.game.hero_input.SelectedSlot = 1;  // a worn weapon picked before the smith opened
  w.Click("Command21");
  EXPECT_EQ(w.Text("LwUP"), "请选择一件武器");
  EXPECT_EQ(w.game.hero.Money, 500);
  EXPECT_EQ(w.slot(1).dzlevel, 0);
}

TEST(Forge, AtLevelNineTheSmithSaysSoAndTakesNothing) {
  ForgeWorld w(9, 3, 5000);
  w.Forge({});
  EXPECT_EQ(w.Text("LwUP"), "武器当前等级：9\r\n这件武器不能再锻造了这件武器不能再锻造了");
  EXPECT_EQ(w.game.hero.Money, 5000);
  EXPECT_EQ(realm::CountBagItems(w.game, "铁矿石"), 3);
}

TEST(Forge, ALevelEightSuccessEndsAtNineWithEveryRangeRaised) {
  ForgeWorld w(8, 3, 3000);
  const realm::ItemRecord before = w.weapon();
  // 0.04 x 100 is below 5; then eight extras that all fail.
  w.Forge({0.04, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99});
  EXPECT_EQ(w.Draws(), 9);
  EXPECT_EQ(w.weapon().dzlevel, 9);
  EXPECT_EQ(w.weapon().Dc, before.Dc + 1);
  EXPECT_EQ(w.weapon().Mc, before.Mc + 1);
  EXPECT_EQ(w.weapon().DcMax, before.DcMax + 1);
  EXPECT_EQ(w.weapon().McMax, before.McMax + 1);
  EXPECT_EQ(w.Text("LwUP"), "武器当前等级：9\r\n这件武器不能再锻造了");
  EXPECT_EQ(w.WavsNamed("升级成功.wav"), 2) << "once after the extras, once for the raise";
  EXPECT_EQ(w.Saved().hero.Items[kWeaponSlot].dzlevel, 9);
}

TEST(Forge, TheChanceIsDrawnAgainstTheLevelsOdds) {
  struct Case {
    int level;
    double r;
    bool success;
  };
  const Case cases[] = {
      {0, 0.999, true}, {1, 0.79, true},  {1, 0.80, false},  {2, 0.59, true},  {2, 0.60, false},
      {5, 0.29, true},  {5, 0.30, false}, {8, 0.0499, true}, {8, 0.05, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " r " << c.r);
    ForgeWorld w(c.level, 3, 3000);
    w.Forge({c.r});
    EXPECT_EQ(w.slot(kWeaponSlot).IsEmpty(), !c.success);
  }
}

TEST(Forge, TheRandomExtrasAreDrawnInOrderEachWithItsBound) {
  ForgeWorld w(3, 1, 1200);
  w.weapon().MaBi = 5;  // already at its bound: its draw is made but raises nothing
  const realm::ItemRecord before = w.weapon();
  w.Forge({0.49,    // success (50)
           0.09,    // Dc +1
           0.10,    // Mc: 10 is not below 10
           0.0,     // DcMax +1
           0.5,     // McMax no
           0.04,    // zd +1
           0.0,     // MaBi at 5: no
           0.05,    // XiHP: 5 is not below 5
           0.01});  // Acc +1
  EXPECT_EQ(w.Draws(), 9);
  const realm::ItemRecord& after = w.weapon();
  EXPECT_EQ(after.Dc, before.Dc + 1);
  EXPECT_EQ(after.Mc, before.Mc);
  EXPECT_EQ(after.DcMax, before.DcMax + 1 + 1) << "the extra and the common raise";
  EXPECT_EQ(after.McMax, before.McMax + 1);
  EXPECT_EQ(after.zd, 1);
  EXPECT_EQ(after.MaBi, 5);
  EXPECT_EQ(after.XiHP, 0);
  EXPECT_EQ(after.Acc, before.Acc + 1);
  EXPECT_EQ(after.dzlevel, 4);
}

TEST(Forge, LowLevelsDrawNoExtrasAndLevelSixRaisesTheMaximaTwice) {
  {
    ForgeWorld w(2, 1, 1000);
    const realm::ItemRecord before = w.weapon();
    w.Forge({0.0, 0.0, 0.0});
    EXPECT_EQ(w.Draws(), 1);
    EXPECT_EQ(w.weapon().Dc, before.Dc);
    EXPECT_EQ(w.weapon().DcMax, before.DcMax + 1);
    EXPECT_EQ(w.WavsNamed("升级成功.wav"), 1);
  }
  {
    ForgeWorld w(6, 2, 2000);
    const realm::ItemRecord before = w.weapon();
    w.Forge({0.0, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99, 0.99});
    EXPECT_EQ(w.weapon().Dc, before.Dc);
    EXPECT_EQ(w.weapon().DcMax, before.DcMax + 2);
    EXPECT_EQ(w.weapon().McMax, before.McMax + 2);
  }
}

TEST(Forge, AFailureAtLevelOneSpendsEverythingDestroysTheWeaponAndIsSavedAtOnce) {
  ForgeWorld w(1, 2, 1000);
  w.Forge({0.9});
  EXPECT_TRUE(w.weapon().IsEmpty());
  EXPECT_EQ(w.game.hero.Money, 200);
  EXPECT_EQ(realm::CountBagItems(w.game, "铁矿石"), 1);
  EXPECT_EQ(w.game.hero_input.SelectedSlot, 0);
  EXPECT_FALSE(w.Get("ShItem").visible);
  EXPECT_EQ(w.Text("LwUP"), "真对不起，我失败了！");
  EXPECT_EQ(w.WavsNamed("升级失败.wav"), 1);
  EXPECT_EQ(w.Get("IwUP").picture, platform::TextureId::None);
  const realm::SavedCharacter saved = w.Saved();
  EXPECT_TRUE(saved.hero.Items[kWeaponSlot].IsEmpty());
  EXPECT_EQ(saved.hero.Money, 200);
  EXPECT_EQ(saved.hero.Items[realm::kBagFirst + 1].Name, "铁矿石") << "the second ore is kept";
}

TEST(Forge, SoundsFollowTheOption) {
  ForgeWorld w(1, 1, 800);
  w.game.options.SoundOn = false;
  w.Forge({0.0});
  EXPECT_EQ(w.weapon().dzlevel, 2);
  EXPECT_EQ(w.WavsNamed("升级成功.wav"), 0);
}

}  // namespace
