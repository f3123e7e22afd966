// The command executors: items and gold, monsters, NPC marks, the weapon, the return point
// and the skill taught by script.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "items/character_panel.h"
#include "script/script_commands.h"
#include "script_fixture.h"
#include "support/headless_game.h"

namespace script_test {
namespace {

// Each case gets a fresh world, so bag, sounds and messages hold the effect of one command. The
// name is posted once whatever the count, even when nothing is given, while the sound plays once
// per item.
TEST(Give, ItemsGoIntoTheBagAndTheNameIsPosted) {
  struct Case {
    const char* line;
    int given;
  };
  // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. Zero, a negative count and a
  // word that is no number all give nothing.
  for (const Case& c : {Case{"#GIVE 金创药 3", 3}, Case{"#give 金创药 2.5", 2}, Case{"#GIVE 金创药 3.5", 4},
                        Case{"#GIVE 金创药 0", 0}, Case{"#GIVE 金创药 -4", 0}, Case{"#GIVE 金创药 x", 0}}) {
    SCOPED_TRACE(c.line);
    ScriptWorld w;
    ASSERT_EQ(w.error, "");
    realm::GiveByCommand(*w, c.line);
    EXPECT_EQ(w.BagCount("金创药"), c.given);
    // Builds a list of `given` equal names, which is empty for the cases that give nothing.
    EXPECT_EQ(w.Wavs(), std::vector<std::string>(static_cast<size_t>(c.given), "衣服.wav"));
    EXPECT_EQ(w.Messages(), std::vector<std::string>{"金创药"});
    // Message slots count from 1. Green marks a gift; the refusals tested below are red.
    EXPECT_EQ(w->combat.Messages[1].G, 255);
    EXPECT_EQ(w->combat.Messages[1].R, 0);
  }
}

// The money name is a special case of #GIVE: 10 + 250 = 260, with a coin sound and no bag slot
// used.
TEST(Give, GoldPaysMoneyWithoutAnItem) {
  ScriptWorld w;
  w->hero.Money = 10;
  w.Talk("#GIVE 金币 250");
  EXPECT_EQ(w->hero.Money, 260);
  EXPECT_EQ(w.Wavs(), std::vector<std::string>{"钱.wav"});
  EXPECT_EQ(w.BagCount("金币"), 0);
  EXPECT_EQ(w.Messages(), std::vector<std::string>{"金币"});
}

// An empty bag ends with 36 items although two thousand million were asked for. The count must be
// bounded before the giving loop, or one script line would freeze the game.
TEST(Give, AHugeCountIsCutAndDoesNotStall) {
  ScriptWorld w;
  realm::GiveByCommand(*w, "#GIVE 金创药 2000000000");
  EXPECT_EQ(w.BagCount("金创药"), 36);
}

TEST(Give, AnItemThatCannotBeMadeIsNotAnnouncedAndTheReasonIsShownOnce) {
  {
    ScriptWorld w;
    realm::GiveByCommand(*w, "#GIVE 不存在 2");
    EXPECT_EQ(w.BagCount("不存在"), 0);
    // Two items were asked for, yet one message is expected: the first failure ends the command,
    // and the reason replaces the usual name.
    EXPECT_EQ(w.Messages(), std::vector<std::string>{"道具库中没有「不存在」，无法获得"});
    EXPECT_EQ(w->combat.Messages[1].R, 255);
    EXPECT_TRUE(w.Wavs().empty());
  }
  {
    // A damaged item database: the same, with its own reason, and no item sound.
    ScriptWorld w;
    // The databases were written when the world was built, so the damage is done afterwards. It
    // takes effect because the item is looked up when the command runs.
    std::filesystem::remove(w->Path("\\Date\\Mon\\74.dat"));
    testsupport::WriteTestFile(w->Path("\\Date\\Mon\\74.dat"), "damaged");
    realm::GiveByCommand(*w, "#GIVE 金创药 3");
    EXPECT_EQ(w.BagCount("金创药"), 0);
    EXPECT_EQ(w.Messages(), std::vector<std::string>{"道具数据库无法读取，「金创药」无法获得"});
    EXPECT_TRUE(w.Wavs().empty());
    // Gold needs no database.
    realm::GiveByCommand(*w, "#GIVE 金币 5");
    EXPECT_EQ(w.Messages().back(), "金币");
  }
}

TEST(Give, AFullBagLaysEachItemOnTheGroundWithItsSound) {
  ScriptWorld w;
  // The sub-map is made large enough for the cells around (20, 20) to lie inside it, so the map
  // edge plays no part in where items land.
  w->map.SubMapWidth[1] = 40;
  w->map.SubMapHeight[1] = 40;
  w->world.ViewX = 12;  // the hero on cell (20, 20)
  w->world.ViewY = 12;
  w.FillBag("石头");
  realm::GiveByCommand(*w, "#GIVE 金创药 3");
  EXPECT_EQ(w.BagCount("金创药"), 0);
  EXPECT_EQ(w->combat.GroundItemCount, 3);
  for (int i = 1; i <= 3; ++i) {
    // Ground items are stored from index 1, so the three items fill 1 to 3.
    const realm::ItemRecord& laid = w->combat.GroundItems[static_cast<size_t>(i)];
    EXPECT_EQ(laid.Name, "金创药") << i;
    // At most one cell away on each axis, which also allows the hero's own cell.
    EXPECT_LE(std::abs(laid.GroundX - 20), 1) << "next to the hero";
    EXPECT_LE(std::abs(laid.GroundY - 20), 1) << "next to the hero";
  }
  EXPECT_EQ(w.Wavs(), std::vector<std::string>(3, "衣服.wav"));
}

// Gold and items that change hands by script rewrite the character panel at once.
TEST(GiveAndTake, TheCharacterPanelFollows) {
  struct Case {
    const char* line;
    const char* label;
    const char* shown;
  };
  // From 10 money: 10 + 250 = 260, 10 - 50 = -40 (taking may leave a debt) and 10 + 5 = 15. Taking
  // the sword of weight 7 empties the bag, so the load label reads 0 of 100.
  for (const Case& c : {Case{"#GIVE 金币 250", "Lmoney", "260"}, Case{"#TAKE 金币 50", "Lmoney", "-40"},
                        Case{"#CHANGE MONEY + 5", "Lmoney", "15"}, Case{"#TAKE 短剑 1", "Lfz", "0/100"}}) {
    SCOPED_TRACE(c.line);
    ScriptWorld w;
    w->hero.Money = 10;
    w->hero.Heavy = 100;
    w->hero.Items[22].Name = "短剑";
    w->hero.Items[22].Weight = 7;
    // Draws the labels from the starting values, so that the caption checked below has to come
    // from the command's own refresh.
    realm::RefreshCharacterPanel(*w);
    w.Talk(c.line);
    EXPECT_EQ(w.Caption(c.label), c.shown);
  }
}

// Items leave in slot order: of the swords in 22, 30 and 40 the first two go. Gold is not checked
// against the purse, so 30 - 50 leaves -20. Unlike #GIVE, taking is silent, with no message and no
// sound.
TEST(Take, ItemsAndGold) {
  ScriptWorld w;
  w->hero.Items[22].Name = "短剑";
  w->hero.Items[30].Name = "短剑";
  w->hero.Items[40].Name = "短剑";
  w->hero.Items[12].Name = "短剑";  // the belt is not the bag
  w->hero.Money = 30;
  w.Talk("#TAKE 短剑 2\r\n#TAKE 金币 50");
  EXPECT_TRUE(w->hero.Items[22].IsEmpty());
  EXPECT_TRUE(w->hero.Items[30].IsEmpty());
  EXPECT_EQ(w->hero.Items[40].Name, "短剑");
  EXPECT_EQ(w->hero.Items[12].Name, "短剑");
  EXPECT_EQ(w->hero.Money, -20);
  EXPECT_TRUE(w.Messages().empty());
  EXPECT_TRUE(w.Wavs().empty());
}

// The loop has to stop at the first search that finds nothing, not count down from the number in
// the script.
TEST(Take, AHugeCountEndsWhenNothingIsLeft) {
  ScriptWorld w;
  w->hero.Items[22].Name = "短剑";
  realm::TakeByCommand(*w, "#TAKE 短剑 2000000000");
  EXPECT_TRUE(w->hero.Items[22].IsEmpty());
}

TEST(Summon, FillsTheNextSlotAndMarksTheCell) {
  ScriptWorld w;
  // The tint set at index 1 turns up on a monster whose Kind is 2, so Kind is one above its index
  // in the table.
  w->tables.MonsterKinds[1].R = 10;
  w->tables.MonsterKinds[1].A = 200;
  w->map.SlotCount = 11;
  // Slots are reused, so leftovers are planted in the slot about to be filled. Summoning clears
  // the poison but leaves ChaseStart as it was.
  w->map.Slots[12].ChaseStart = 777;
  w->map.Slots[12].PoisonTicks = 5;
  w->map.SetOccupancy(20, 30, realm::OccupancyCode::Blocked());  // only a monster blocks
  w.Talk("#MOB 鹿 20 30");
  ASSERT_EQ(w->map.SlotCount, 12);
  const realm::MonsterSlot& m = w->map.Slots[12];
  EXPECT_EQ(m.X, 20);
  EXPECT_EQ(m.Y, 30);
  EXPECT_EQ(m.Kind, 2);
  EXPECT_EQ(m.Hp, 10);
  EXPECT_EQ(m.State, realm::ActionState::Stand);
  EXPECT_EQ(m.Tick, 1);
  EXPECT_EQ(m.Sprite, 1);
  EXPECT_EQ(m.Frame, 1);
  EXPECT_EQ(m.PoisonTicks, 0);
  EXPECT_EQ(m.ChaseStart, 777);
  EXPECT_EQ(m.TintR, 10);
  EXPECT_EQ(m.TintA, 200);
  // The cell stores the slot number as M and four digits, which is how a cell leads back to its
  // monster.
  EXPECT_EQ(w->map.Occupancy(20, 30).Text(), "M0012");
}

TEST(Summon, RefusedCases) {
  struct Case {
    const char* line;
  };
  // In turn: a cell that already holds a monster, an unknown name, x below 1, y above 200, and a
  // name that only begins like a known one.
  for (const char* line : {"#MOB 鸡 5 5", "#MOB 狗 6 6", "#MOB 鸡 0 6", "#MOB 鸡 6 201", "#MOB 鸡X 6 6"}) {
    SCOPED_TRACE(line);
    ScriptWorld w;
    w->map.SlotCount = 1;
    w->map.SetOccupancy(5, 5, realm::OccupancyCode::Monster(1));
    realm::SummonByCommand(*w, line);
    EXPECT_EQ(w->map.SlotCount, 1);
  }
}

// The limit has to be checked before the cell is marked, or the cell would name a slot that does
// not exist.
TEST(Summon, AllSlotsInUseSummonsNothing) {
  ScriptWorld w;
  w->map.SlotCount = realm::kMaxMonsterSlots;
  realm::SummonByCommand(*w, "#MOB 鸡 5 5");
  EXPECT_EQ(w->map.SlotCount, realm::kMaxMonsterSlots);
  EXPECT_TRUE(w->map.Occupancy(5, 5).IsFree());
}

TEST(Monsters, KillMonClearsOneCellKillMonAllEveryMonsterCode) {
  ScriptWorld w;
  w->map.SetOccupancy(3, 3, realm::OccupancyCode::Monster(1));
  w->map.SetOccupancy(4, 4, realm::OccupancyCode::Blocked());
  // The far corner of the grid, so a sweep that stops one row or column short is noticed.
  w->map.SetOccupancy(200, 200, realm::OccupancyCode::Monster(2));
  w->map.SetOccupancy(7, 7, realm::OccupancyCode::Monster(3));
  w->map.SlotCount = 3;
  w->map.Slots[1].Kind = 1;
  w.Talk("#KILLMON 4 4");
  EXPECT_TRUE(w->map.Occupancy(4, 4).IsFree());  // whatever it held
  EXPECT_TRUE(w->map.Occupancy(3, 3).IsMonster());
  w.Talk("#KILLMONALL");
  EXPECT_TRUE(w->map.Occupancy(3, 3).IsFree());
  EXPECT_TRUE(w->map.Occupancy(200, 200).IsFree());
  EXPECT_TRUE(w->map.Occupancy(7, 7).IsFree());
  // Killing works on the cell codes alone: the slot count and the slots' contents stay.
  EXPECT_EQ(w->map.SlotCount, 3);
  EXPECT_EQ(w->map.Slots[1].Kind, 1);
}

// The mark is a star put before the NPC's code in the map layer. Both commands can be repeated: a
// second #KILLNPC adds no second star, and #UNNPC leaves an unmarked code alone.
TEST(Npcs, KillNpcAndUnNpc) {
  ScriptWorld w;
  w->map.SetLayer(1, 10, 12, 3, "N010001");
  w.Talk("#KILLNPC 10 12");
  EXPECT_EQ(w->map.LayerText(1, 10, 12, 3), "*N010001");
  w.Talk("#KILLNPC 10 12");
  EXPECT_EQ(w->map.LayerText(1, 10, 12, 3), "*N010001");
  w.Talk("#UNNPC 10 12");
  EXPECT_EQ(w->map.LayerText(1, 10, 12, 3), "N010001");
  w.Talk("#UNNPC 10 12");
  EXPECT_EQ(w->map.LayerText(1, 10, 12, 3), "N010001");
}

TEST(Weapon, TrainingAddsTwoThousandUpToTenThousand) {
  struct Case {
    const char* weapon;
    int before;
    int after;
  };
  // The result is the smaller of before + 2000 and 10000: 7999 gives 9999, 9000 gives 10000, and a
  // value already above the limit comes down to it. With no weapon in the slot the number stays at
  // 500.
  for (const Case& c : {Case{"短剑", 0, 2000}, Case{"短剑", 7999, 9999}, Case{"短剑", 9000, 10000},
                        Case{"短剑", 12000, 10000}, Case{"", 500, 500}}) {
    ScriptWorld w;
    w->hero.Items[1].Name = c.weapon;
    w->hero.Items[1].Ex = c.before;
    w.Talk("#WLEVELUP");
    EXPECT_EQ(w->hero.Items[1].Ex, c.after) << c.before;
  }
}

TEST(ReturnPoint, MarkedAnywhereTownsRaiseTheRank) {
  struct Case {
    const char* place;
    int maps_before;
    int maps_after;
  };
  // The return point is set in all four places, but the rank changes only in the first two: 0 to 1
  // and 2 to 6. The wilderness leaves it at 3.
  for (const Case& c : {Case{"镇安村", 0, 1}, Case{"山谷村庄", 2, 6}, Case{"齐扬城", 5, 5}, Case{"荒野", 3, 3}}) {
    SCOPED_TRACE(c.place);
    ScriptWorld w;
    w->map.SubMapName[1] = c.place;
    w->world.MainMap = 4;
    w->world.ViewX = 20;
    w->world.ViewY = 30;
    w->hero.MapS = c.maps_before;
    w.Talk("#GOMAP\r\nshown");
    EXPECT_EQ(w->hero.GoMain, 4);
    EXPECT_EQ(w->hero.GoSub, 1);
    // The hero stands 8 cells right of and below the view's corner: 20 + 8 = 28 and 30 + 8 = 38.
    EXPECT_EQ(w->hero.GoX, 28);
    EXPECT_EQ(w->hero.GoY, 38);
    EXPECT_EQ(w->hero.MapS, c.maps_after);
    // The line after the command is shown, so #GOMAP does not end the run as #BACKCITY does.
    EXPECT_EQ(w.Say(), "SHOWN\r\n");
  }
}

TEST(ReturnPoint, BackCityTeleportsAndEndsTheRun) {
  // No map files in this world: the teleport refuses with a red message and the run ends.
  ScriptWorld w;
  w->hero.GoMain = 3;
  w->hero.GoSub = 2;
  w->hero.GoX = 40;
  w->hero.GoY = 50;
  w->world.ViewX = 1;
  w.Talk("#BACKCITY\r\nnot shown");
  EXPECT_EQ(w.Say(), "");
  // A refused teleport must leave the view where it was.
  EXPECT_EQ(w->world.ViewX, 1);
  ASSERT_FALSE(w.Messages().empty());
  EXPECT_EQ(w->combat.Messages[1].R, 255);
}

TEST(Skill5, TaughtOnceTheFlashEveryTime) {
  ScriptWorld w;
  // Only the last character changes, from 0 to 1. A value such as F32 counts as learned and must
  // not be reset.
  w->hero.M[5] = "??0";
  w.Talk("#MC5");
  EXPECT_EQ(w->hero.M[5], "??1");
  EXPECT_EQ(w->combat.CellEffects[1].Type, 1);
  w->hero.M[5] = "F32";
  w.Talk("#MC5");
  EXPECT_EQ(w->hero.M[5], "F32");
  // The second flash takes the next effect slot, although nothing was taught.
  EXPECT_EQ(w->combat.CellEffects[2].Type, 1);
  EXPECT_EQ(w->combat.CellEffects[2].X, 0);
}

}  // namespace
}  // namespace script_test
