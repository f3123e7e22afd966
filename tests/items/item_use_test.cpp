// Using items: potion pools and caps, packs and bag room, oils on the worn weapon with every
// outcome of the draw, spirit items, and the simple named items. Draws are scripted: the first
// draw of every use is the oil's b = Nearest(r x 10).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/game.h"
#include "items/inventory_space.h"
#include "items/item_use.h"
#include "support/headless_game.h"
#include "support/item_fixtures.h"

namespace {

using realm::ItemRecord;

// Bag slots run from 21 to 56, both included, so the bag holds 36 items. The helpers below look
// only at this range: the worn weapon in slot 1 and the potions that some tests put in slots 11 to
// 13 are neither counted nor filled over.
constexpr int kBagFirst = 21, kBagLast = 56;

// Sets only the fields these tests depend on. Hp and Mp stay 0 unless given, and what an item does
// then follows from its type and name.
ItemRecord Item(std::string name, int type, int hp = 0, int mp = 0) {
  ItemRecord item;
  item.Name = std::move(name);
  item.Type = type;
  item.Hp = hp;
  item.Mp = mp;
  item.Weight = 1;
  return item;
}

// Unpacking looks the content up in the item database by name, so both packs and both contents
// need a row here. A content row left out makes the pack be refused, as
// APackOfAnItemTheDatabaseLacksIsKept shows.
worldgen::GameTableRows UseTables() {
  worldgen::GameTableRows rows = realm_test::SampleTables();
  rows.items.push_back(Item("金创药小", 1, 20));
  rows.items.push_back(Item("金创药小包", 0));
  rows.items.push_back(Item("强效金创药", 2, 80));
  rows.items.push_back(Item("超级金创药", 0));
  return rows;
}

// The hero starts well below both maxima, so healing and capping can be told apart. McMax is 0,
// which makes spirit items refuse; a test that wants one to work must raise it first.
struct UseWorld : realm_test::ItemWorld {
  UseWorld() : ItemWorld(UseTables()) {
    hero().HpMax = 40;
    hero().MpMax = 30;
    hero().HP = 10;
    hero().Mp = 5;
    hero().McMax = 0;
  }
  realm::PlayerCharacter& hero() { return game().hero; }
  ItemRecord& slot(int i) { return game().hero.Items[static_cast<size_t>(i)]; }
  int CountNamed(const std::string& name) {
    int n = 0;
    for (int s = kBagFirst; s <= kBagLast; ++s) n += slot(s).Name == name ? 1 : 0;
    return n;
  }
  // Fills all but `free` bag slots with a filler.
  void LeaveFree(int free) {
    // Walks down from slot 56 - free and fills only empty slots, so items placed earlier survive.
    // With free = 4 it covers 52 down to 21 and leaves 53 to 56. The count is exact only if those
    // last slots were empty before, so place test items at the front of the bag.
    for (int s = kBagLast - free; s >= kBagFirst; --s) {
      if (slot(s).IsEmpty()) slot(s) = Item("石头", 5);
    }
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& m : game().combat.Messages) {
      // Entries whose Life has run out or was never set are skipped, so an empty result means that
      // nothing is on show.
      if (m.Life > 0) texts.push_back(m.Text);
    }
    return texts;
  }
  // Compares the whole text, not a part of it, so a changed character in a message fails the test.
  bool Posted(const std::string& text) {
    for (const auto& t : Messages()) {
      if (t == text) return true;
    }
    return false;
  }
};

// --- potions ------------------------------------------------------------------------------

struct PoolCase {
  const char* what;
  int hp_max, pool, potion_hp;
  int want_pool;
};

TEST(PotionOverTime, FillsThePoolUpToHpMax) {
  const PoolCase cases[] = {
      {"50 HP into an empty pool of a 40 HP hero", 40, 0, 50, 40},
      {"adds to what is still waiting", 40, 15, 20, 35},
      {"a full pool stays full", 40, 40, 20, 40},
      {"a small potion fits", 100, 0, 20, 20},
  };
  for (const auto& c : cases) {
    // A new world for each row, because a use empties the slot and changes the pool.
    UseWorld w;
    w.hero().HpMax = c.hp_max;
    w.game().combat.HpPool = c.pool;
    w.slot(21) = Item("金创药", 1, c.potion_hp);
    realm::UseItem(w.game(), 21);
    EXPECT_EQ(w.game().combat.HpPool, c.want_pool) << c.what;
    EXPECT_TRUE(w.slot(21).IsEmpty()) << c.what;
    EXPECT_EQ(w.hero().HP, 10) << c.what << ": nothing flows at once";
  }
}

// The second potion would bring the pools to 25 + 25 = 50 and 20 + 20 = 40; they stop at HpMax 40
// and MpMax 30. Each pool is capped on its own.
TEST(PotionOverTime, TwoPotionsAddUpCappedAtTheMaxima) {
  UseWorld w;
  w.slot(21) = Item("金创药", 1, 25, 20);
  w.slot(22) = Item("金创药", 1, 25, 20);
  realm::UseItem(w.game(), 21);
  EXPECT_EQ(w.game().combat.HpPool, 25);
  EXPECT_EQ(w.game().combat.MpPool, 20);
  realm::UseItem(w.game(), 22);
  EXPECT_EQ(w.game().combat.HpPool, 40);
  EXPECT_EQ(w.game().combat.MpPool, 30);
}

TEST(PotionOverTime, ToadVenomCuresPoisonAndFillsThePools) {
  UseWorld w;
  w.hero().PoisonTime = 300;
  w.slot(13) = Item("蟾酥", 1, 10, 10);
  realm::UseItem(w.game(), 13);
  EXPECT_EQ(w.hero().PoisonTime, 0);
  EXPECT_EQ(w.game().combat.HpPool, 10);
  EXPECT_EQ(w.game().combat.MpPool, 10);
  EXPECT_TRUE(w.slot(13).IsEmpty());

  // The control case: same type, same values and same slot, only the name differs. The cure must
  // therefore hang on the name and not on type 1.
  UseWorld other;
  other.hero().PoisonTime = 300;
  other.slot(13) = Item("金创药", 1, 10, 10);
  realm::UseItem(other.game(), 13);
  EXPECT_EQ(other.hero().PoisonTime, 300) << "only 蟾酥 cures";
}

// HP would reach 10 + 80 = 90 and is cut to 40, while Mp reaches 5 + 3 = 8 and stays under its
// cap. The pool must remain 0, or the hero would be healed a second time over time.
TEST(InstantPotion, HealsAtOnceUpToTheMaxima) {
  UseWorld w;
  w.slot(11) = Item("强效金创药", 2, 80, 3);
  realm::UseItem(w.game(), 11);
  EXPECT_EQ(w.hero().HP, 40);
  EXPECT_EQ(w.hero().Mp, 8);
  EXPECT_EQ(w.game().combat.HpPool, 0);
  EXPECT_TRUE(w.slot(11).IsEmpty());
}

TEST(UseItem, EmptySlotsOtherKindsAndUnknownNamesChangeNothing) {
  UseWorld w;
  w.slot(21) = Item("头盔", 10, 50);
  w.slot(22) = Item("石头", 0);
  w.slot(23) = Item("天书", 3, 50);
  realm::UseItem(w.game(), 30);  // empty
  EXPECT_EQ(w.random().DrawCount(), 0) << "an empty slot draws nothing";
  for (int s : {21, 22, 23}) {
    // The full record is compared before and after, so a refused item may not lose or change any
    // field. The helmet and the book carry 50 HP to show that Hp alone does not make a potion.
    const ItemRecord before = w.slot(s);
    realm::UseItem(w.game(), s);
    EXPECT_EQ(w.slot(s), before) << "slot " << s;
  }
  EXPECT_EQ(w.hero().HP, 10);
  EXPECT_EQ(w.game().combat.HpPool, 0);
  // Slots outside the usable range. Nothing is expected afterwards: the calls only have to return
  // without touching memory out of bounds.
  realm::UseItem(w.game(), 0);
  realm::UseItem(w.game(), 57);
  realm::UseItem(w.game(), 121);
}

// --- packs --------------------------------------------------------------------------------

TEST(Packs, NeedFiveFreeBagSlotsAndOpenIntoSixItems) {
  {
    UseWorld w;
    w.slot(21) = Item("金创药小包", 0);
    // Four free slots and the pack's own would hold five of the six items, so the pack must be
    // refused as a whole and not opened in part.
    w.LeaveFree(4);
    realm::UseItem(w.game(), 21);
    EXPECT_EQ(w.slot(21).Name, "金创药小包") << "refused, the pack is kept";
    EXPECT_TRUE(w.Posted("没有足够的道具栏空间用于解包！"));
    EXPECT_EQ(w.CountNamed("金创药小"), 0);
  }
  {
    UseWorld w;
    w.slot(21) = Item("金创药小包", 0);
    // Five free slots plus the one the pack gives up are exactly six, which is why no slot is free
    // at the end.
    w.LeaveFree(5);
    realm::UseItem(w.game(), 21);
    EXPECT_EQ(w.CountNamed("金创药小包"), 0);
    EXPECT_EQ(w.CountNamed("金创药小"), 6) << "the pack's own slot takes the sixth";
    EXPECT_EQ(realm::FreeBagSlots(w.game()), 0);
  }
}

// This name does not end like the other packs, yet it opens too: packs are known by their full
// name. The content is a row of type 2, so its type need not match the pack's.
TEST(Packs, SuperPotionsArePacksOfStrongPotions) {
  UseWorld w;
  w.slot(40) = Item("超级金创药", 0);
  realm::UseItem(w.game(), 40);
  EXPECT_EQ(w.CountNamed("强效金创药"), 6);
  EXPECT_EQ(w.CountNamed("超级金创药"), 0);
}

TEST(Packs, AnUnknownPackIsKept) {
  UseWorld w;
  w.slot(21) = Item("神秘包", 0);
  realm::UseItem(w.game(), 21);
  EXPECT_EQ(w.slot(21).Name, "神秘包");
  EXPECT_TRUE(w.Messages().empty());
}

TEST(Packs, ADamagedOrMissingItemDatabaseShowsWhyAndKeepsThePack) {
  struct Case {
    const char* what;
    const char* database;  // nullptr: the file is removed
    const char* message;
  } cases[] = {
      {"damaged", "this is no database", "道具数据库无法读取，「金创药小」无法获得"},
      {"missing", nullptr, "道具数据库无法读取，「金创药小」无法获得"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseWorld w;
    const auto file = w.Path("\\Date\\Mon\\74.dat");
    // The world was built with a good database, so the file is spoiled only now and the use has to
    // notice it. Removing it first gives both rows the same start; only the damaged one then
    // writes a new file.
    std::filesystem::remove(file);
    if (c.database) testsupport::WriteTestFile(file, c.database);
    w.slot(21) = Item("金创药小包", 0);
    realm::UseItem(w.game(), 21);
    EXPECT_EQ(w.slot(21).Name, "金创药小包") << "nothing could be made: the pack is kept";
    EXPECT_EQ(w.CountNamed("金创药小"), 0);
    // Comparing the whole list also proves the count: six items are wanted, but the reason appears
    // once.
    EXPECT_EQ(w.Messages(), std::vector<std::string>{c.message}) << "told once, and nothing announced";
  }
}

TEST(Packs, APackOfAnItemTheDatabaseLacksIsKept) {
  worldgen::GameTableRows rows = realm_test::SampleTables();
  rows.items.push_back(Item("金创药小包", 0));  // the pack, but not its content
  // UseWorld cannot serve here because its tables always hold the content row, so this type passes
  // its own rows on.
  struct LackingWorld : realm_test::ItemWorld {
    explicit LackingWorld(const worldgen::GameTableRows& r) : ItemWorld(r) {}
  } w(rows);
  w.game().hero.Items[21] = Item("金创药小包", 0);
  realm::UseItem(w.game(), 21);
  EXPECT_EQ(w.game().hero.Items[21].Name, "金创药小包");
  bool told = false;
  for (const auto& m : w.game().combat.Messages) told |= m.Text == "道具库中没有「金创药小」，无法获得";
  EXPECT_TRUE(told);
}

// --- named items ----------------------------------------------------------------------------

TEST(NamedItems, AntidoteAndInvisibilitySetTheTimers) {
  // Both items have type 0 and no values, so their effect comes from the name alone.
  UseWorld w;
  w.hero().PoisonTime = 120;
  w.slot(21) = Item("解毒药", 0);
  w.slot(22) = Item("隐身药水", 0);
  realm::UseItem(w.game(), 21);
  realm::UseItem(w.game(), 22);
  EXPECT_EQ(w.hero().PoisonTime, 0);
  EXPECT_EQ(w.hero().InvisibleTime, 600);
  EXPECT_TRUE(w.slot(21).IsEmpty());
  EXPECT_TRUE(w.slot(22).IsEmpty());
}

TEST(NamedItems, TheReturnScrollIsUsedUpEvenWhereNoMapCanBeReached) {
  UseWorld w;
  w.slot(12) = Item("回城卷", 0);
  realm::UseItem(w.game(), 12);
  EXPECT_TRUE(w.slot(12).IsEmpty());
}

// --- oils -----------------------------------------------------------------------------------

struct OilCase {
  // start and want are the weapon's values. The hero's are kept ten higher, and a row without a
  // weapon checks only the message and the used-up oil.
  const char* oil;
  double r;  // b = Nearest(r x 10)
  bool weapon;
  int start;
  int want;
  const char* message;
};

// Picks the field an oil works on; a name other than the first two falls through to zd. The
// overload below must keep the same mapping for the hero, or the two checks would read different
// fields.
int32_t OilField(const std::string& oil, const ItemRecord& w) {
  if (oil == "祝福油") return w.Luck;
  if (oil == "战神油") return w.MaBi;
  return w.zd;
}
int32_t& OilField(const std::string& oil, realm::PlayerCharacter& h) {
  if (oil == "祝福油") return h.Luck;
  if (oil == "战神油") return h.MaBi;
  return h.zd;
}

TEST(Oils, ChangeTheWornWeaponAndTheHeroByTheDraw) {
  // The rows pin the limits of the draw: b from 0 to 2 raises the field, 3 to 6 does nothing and 7
  // to 10 lowers it. So r = 0.26 gives 2.6, b = 3 and no effect, while r = 0.66 gives 6.6, b = 7
  // and a loss. A field at 5 is not raised and one at 0 is not lowered, even when the draw says
  // so.
  const OilCase cases[] = {
      {"祝福油", 0.0, true, 0, 1, "你的武器被祝福了"},
      {"祝福油", 0.25, true, 2, 3, "你的武器被祝福了"},  // 2.5 rounds to 2
      {"祝福油", 0.26, true, 2, 2, "你使用了祝福油，没有什么效果。"},
      {"祝福油", 0.65, true, 2, 2, "你使用了祝福油，没有什么效果。"},  // 6.5 rounds to 6
      {"祝福油", 0.66, true, 2, 1, "你的武器幸运衰减"},
      {"祝福油", 0.99, true, 5, 4, "你的武器幸运衰减"},
      {"祝福油", 0.1, true, 5, 5, "你使用了祝福油，没有什么效果。"},
      {"祝福油", 0.9, true, 0, 0, "你使用了祝福油，没有什么效果。"},
      {"战神油", 0.1, true, 1, 2, "你的武器麻痹效果增强"},
      {"战神油", 0.8, true, 1, 0, "你的武器痹效果衰减"},
      {"蜘蛛油", 0.2, true, 4, 5, "你的武器中毒效果增强"},
      {"蜘蛛油", 0.7, true, 3, 2, "你的武器中毒果衰减"},
      {"蜘蛛油", 0.0, false, 0, 0, "你使用了蜘蛛油，没有什么效果。"},
  };
  for (const auto& c : cases) {
    UseWorld w;
    w.Script({c.r});
    if (c.weapon) {
      ItemRecord sword = Item("短剑", realm::kTypeWeapon);
      sword.Luck = sword.MaBi = sword.zd = c.start;
      w.slot(1) = sword;
      // The offset of ten shows that the hero's field moves by the same step and is not
      // overwritten with the weapon's value: 2 to 3 on the weapon is 12 to 13 here.
      w.hero().Luck = w.hero().MaBi = w.hero().zd = c.start + 10;
    }
    w.slot(25) = Item(c.oil, 0);
    realm::UseItem(w.game(), 25);
    const std::string what = std::string(c.oil) + " r=" + std::to_string(c.r);
    EXPECT_TRUE(w.slot(25).IsEmpty()) << what;
    if (c.weapon) {
      EXPECT_EQ(OilField(c.oil, w.slot(1)), c.want) << what;
      EXPECT_EQ(OilField(c.oil, w.hero()), c.want + 10) << what << ": the hero's field follows";
    }
    EXPECT_TRUE(w.Posted(c.message)) << what;
    EXPECT_EQ(w.game().combat.Messages[1].G, 255) << what;
  }
}

TEST(Oils, SaveTheGameEvenWithoutAWeapon) {
  UseWorld w;
  w.hero().ID = "张三";  // no save file: the save is tried and fails visibly
  w.slot(25) = Item("战神油", 0);
  // No draw is scripted, since without a worn weapon even a raising draw has no effect. The failed
  // save does not bring the oil back.
  realm::UseItem(w.game(), 25);
  EXPECT_TRUE(w.slot(25).IsEmpty());
  EXPECT_TRUE(w.Posted("你使用了战神油，没有什么效果。"));
  EXPECT_TRUE(w.Posted("存档失败！存档文件不见了"));
}

// --- spirit items ---------------------------------------------------------------------------

TEST(SpiritItems, NeedMagicAndNoRunningShield) {
  {
    UseWorld w;
    w.slot(30) = Item("骷髅之灵", 0);
    realm::UseItem(w.game(), 30);
    EXPECT_EQ(w.slot(30).Name, "骷髅之灵") << "McMax 0 keeps the item";
    EXPECT_EQ(w.game().combat.CellEffects[1].Type, 0);
  }
  {
    UseWorld w;
    w.hero().McMax = 1;
    // Type 7 in effect slot 3 counts as a running shield. McMax is already 1, so the shield is the
    // only reason left to refuse.
    w.game().combat.Effects[3].Type = 7;
    w.slot(30) = Item("骷髅之灵", 0);
    realm::UseItem(w.game(), 30);
    EXPECT_EQ(w.slot(30).Name, "骷髅之灵");
    EXPECT_TRUE(w.Posted("精神之盾还未失效"));
    EXPECT_EQ(w.game().combat.Messages[1].B, 255);
  }
  {
    UseWorld w;
    w.hero().McMax = 1;
    w.slot(30) = Item("血魔之灵", 0);
    realm::UseItem(w.game(), 30);
    EXPECT_TRUE(w.slot(30).IsEmpty());
    // A spirit item that works starts cell effect 8 and passes the shape number on in Param.
    EXPECT_EQ(w.game().combat.CellEffects[1].Type, 8);
    EXPECT_EQ(w.game().combat.CellEffects[1].Param, 7);
  }
}

TEST(SpiritItems, EachItemHasItsShape) {
  // The order matters: the name at index shape - 1 must give that shape, from 1 for the first to 7
  // for the last.
  const char* names[] = {"蝙蝠之灵", "鸡之灵", "恶蛆之灵", "骷髅之灵", "卫士之灵", "教主之灵", "血魔之灵"};
  for (int shape = 1; shape <= 7; ++shape) {
    UseWorld w;
    w.hero().McMax = 3;
    w.slot(21) = Item(names[shape - 1], 0);
    realm::UseItem(w.game(), 21);
    EXPECT_EQ(w.game().combat.CellEffects[1].Param, shape) << names[shape - 1];
  }
  // Magic is there and no shield runs, so only the unknown name can keep the item.
  UseWorld w;
  w.hero().McMax = 3;
  w.slot(21) = Item("狐狸之灵", 0);
  realm::UseItem(w.game(), 21);
  EXPECT_EQ(w.slot(21).Name, "狐狸之灵") << "an unknown spirit is kept";
}

}  // namespace
