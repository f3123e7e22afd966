// The script variables: what "#IF" reads, the three tests and what "#CHANGE" writes.
#include <gtest/gtest.h>

#include <string>

#include "script/script_variables.h"
#include "script_fixture.h"

namespace script_test {
namespace {

using realm::ChangeByCommand;
using realm::TestCondition;

// A hero whose every field has its own value.
void Stats(realm::Game& g) {
  realm::PlayerCharacter& h = g.hero;
  h.HP = 11, h.HpMax = 12, h.Mp = 13, h.MpMax = 14, h.Dc = 15, h.DcMax = 16, h.Mc = 17, h.McMax = 18;
  h.Df = 19, h.DfMax = 20, h.Mf = 21, h.MfMax = 22, h.DcSpeed = 23, h.Nb = 24, h.Acc = 25, h.XiHP = 26;
  // Heavy breaks the row of small numbers so that the free weight read as RPGFZ stays positive
  // with the items worn and carried below.
  h.MaBi = 27, h.Level = 28, h.Ex = 29, h.LevelPoint = 30, h.SpPoint = 31, h.Heavy = 100, h.Money = 33;
  h.MapS = 4;
  h.EventFlags[7] = 9;
  h.EventFlags[40] = 41;
  g.combat.ParalysisTime = 34;
  g.combat.SpiritLevel = 2;
  g.world.Difficulty = 3;
}

// Names match in upper or lower case. A name the #IF side does not know reads as -1, even where
// #CHANGE can write the field: EX holds 29 here and still reads -1. Event flags run from ET1 to
// ET40, written without a leading zero.
TEST(ScriptValue, ReadsTheIfColumn) {
  struct Case {
    const char* name;
    int value;
  };
  for (const Case& c :
       {Case{"HP", 11}, Case{"hpmax", 12}, Case{"MP", 13}, Case{"MPMAX", 14}, Case{"DC", 15}, Case{"DCMAX", 16},
        Case{"MC", 17}, Case{"MCMAX", 18}, Case{"DF", 19}, Case{"DFMAX", 20}, Case{"DCSPEED", 23}, Case{"NB", 24},
        Case{"ACC", 25}, Case{"LEVEL", 28}, Case{"HEAVY", 100}, Case{"MONEY", 33}, Case{"GAMELEVEL", 3},
        Case{"MAPS", 4}, Case{"ET7", 9}, Case{"ET40", 41}, Case{"VIP", 0}, Case{"RPGIM", 35}, Case{"RPGFZ", 93},
        // names only "#CHANGE" knows, and names nobody knows
        Case{"MF", -1}, Case{"MFMAX", -1}, Case{"XIHP", -1}, Case{"MABI", -1}, Case{"MBSP", -1}, Case{"EX", -1},
        Case{"SXPOINT", -1}, Case{"SPPOINT", -1}, Case{"BBLEVEL", -1}, Case{"ET0", -1}, Case{"ET41", -1},
        Case{"ET07", -1}, Case{"FOO", -1}, Case{"", -1}}) {
    SCOPED_TRACE(c.name);
    ScriptWorld w;
    Stats(*w);
    // These items fix the two derived values. One of the 36 bag slots is taken, so RPGIM is 35;
    // slot 3 lies outside the bag. The weights 5 and 2 leave RPGFZ at 100 - 7 = 93, and the 50 in
    // slot 70 is not counted.
    w->hero.Items[21].Name = "短剑";
    w->hero.Items[21].Weight = 5;
    w->hero.Items[3].Name = "头盔";
    w->hero.Items[3].Weight = 2;
    w->hero.Items[70].Name = "布衣";  // the bank weighs nothing
    w->hero.Items[70].Weight = 50;
    EXPECT_EQ(realm::ScriptValue(*w, c.name), c.value);
  }
}

// A draw from 0 up to 1 becomes a whole number from 0 to 99, rounded down: 0.299 gives 29 and
// 0.999 gives 99. Two reads in one script can therefore differ.
TEST(ScriptValue, RandomIsDrawnOnEveryRead) {
  ScriptWorld w;
  *w.random = platform::ScriptedRandom({0.299, 0.3, 0.999, 0.0}, 0.5);
  EXPECT_EQ(realm::ScriptValue(*w, "RND"), 29);
  EXPECT_EQ(realm::ScriptValue(*w, "RND"), 30);
  EXPECT_EQ(realm::ScriptValue(*w, "RND"), 99);
  EXPECT_EQ(realm::ScriptValue(*w, "RND"), 0);
}

// Only the single characters >, < and = are operators; ">=" and "<>" make the test fail whatever
// the values are. The right side is read as a number and rounded down, so 33.9 and 33ABC both
// equal 33, and X counts as 0. Two blanks before the operator leave an empty word in its place,
// which fails too. Unknown names compare as -1, so FOO < 0 holds.
TEST(TestCondition, Operators) {
  struct Case {
    const char* line;
    bool result;
  };
  for (const Case& c : {Case{"#IF MONEY > 32", true}, Case{"#IF MONEY > 33", false}, Case{"#IF MONEY < 34", true},
                        Case{"#IF MONEY < 33", false}, Case{"#IF MONEY = 33", true}, Case{"#IF MONEY = 33.9", true},
                        Case{"#IF MONEY = 33ABC", true}, Case{"#IF MONEY >= 1", false}, Case{"#IF MONEY <> 1", false},
                        Case{"#IF MONEY  = 33", false}, Case{"#IF EX = -1", true}, Case{"#IF ET5 = 0", true},
                        Case{"#IF FOO < 0", true}, Case{"#IF MONEY = X", false}, Case{"#IF", false}}) {
    SCOPED_TRACE(c.line);
    ScriptWorld w;
    Stats(*w);
    EXPECT_EQ(TestCondition(*w, c.line), c.result);
  }
}

// If the first test used up the 0.1, the second would read 90 and fail. As it stands the second
// reads 10 and the third reads 90, so a bad operator does not shift later draws.
TEST(TestCondition, UnknownOperatorDrawsNoRandomNumber) {
  ScriptWorld w;
  *w.random = platform::ScriptedRandom({0.1, 0.9}, 0.5);
  EXPECT_FALSE(TestCondition(*w, "#IF RND => 5"));
  EXPECT_TRUE(TestCondition(*w, "#IF RND < 30"));
  EXPECT_FALSE(TestCondition(*w, "#IF RND < 30"));
}

// An empty name (two blanks in a row) counts the empty bag slots: 36 less the three held.
TEST(TestItemCount, CountsBagSlotsOnly) {
  struct Case {
    const char* line;
    bool result;
  };
  for (const Case& c :
       {Case{"#ITEMCK 金创药 = 2", true}, Case{"#ITEMCK 金创药 > 2", false}, Case{"#ITEMCK 短剑 = 0", true},
        Case{"#ITEMCK 金币 = 0", true}, Case{"#ITEMCK 金币100 = 0", true}, Case{"#ITEMCK 金创药 ! 2", false},
        Case{"#ITEMCK  = 33", true}, Case{"#ITEMCK  > 33", false}}) {
    SCOPED_TRACE(c.line);
    ScriptWorld w;
    w->hero.Items[21].Name = "金创药";
    w->hero.Items[56].Name = "金创药";
    w->hero.Items[11].Name = "金创药";  // belt
    w->hero.Items[57].Name = "金创药";  // past the bag
    w->hero.Items[30].Name = "金币";
    EXPECT_EQ(realm::TestItemCount(*w, c.line), c.result);
  }
}

// The count walks the grid and looks up each monster's kind by its slot, so a filled slot with no
// cell on the grid adds nothing. Of the five monsters of kind 1 only those at (10, 10) and (150,
// 150) count.
TEST(TestMonsterCount, CountsTheOccupancyGridUpToColumnAndRow150) {
  ScriptWorld w;
  auto place = [&](int slot, int kind, int x, int y) {
    w->map.Slots[slot].Kind = kind;
    w->map.SetOccupancy(x, y, realm::OccupancyCode::Monster(slot));
  };
  place(1, 1, 10, 10);
  place(2, 1, 150, 150);
  place(3, 1, 160, 10);  // column 160 is not counted
  place(4, 1, 10, 151);
  place(5, 2, 20, 20);
  w->map.Slots[6].Kind = 1;  // a slot whose code has left the grid
  w->map.SlotCount = 6;
  EXPECT_TRUE(realm::TestMonsterCount(*w, "#MONCK 鸡 = 2"));
  EXPECT_TRUE(realm::TestMonsterCount(*w, "#MONCK 鹿 = 1"));
  EXPECT_TRUE(realm::TestMonsterCount(*w, "#MONCK 狼 = 0"));
  // #MONCK opens a condition like #IF. With two counted, "> 2" skips its text up to the #ENDIF and
  // "< 3" lets the next text through.
  w.Talk("#MONCK 鸡 > 2\r\nmany\r\n#ENDIF\r\n#MONCK 鸡 < 3\r\nfew");
  EXPECT_EQ(w.Say(), "FEW\r\n");
}

// MONEY and LEVEL are left out because they follow rules of their own, tested further down.
TEST(Change, EveryChangeableVariable) {
  struct Case {
    const char* name;
    int32_t realm::PlayerCharacter::*field;
  };
  using P = realm::PlayerCharacter;
  // The member pointer ties each script name to the field it must write, which matters where the
  // two differ: SXPOINT writes LevelPoint.
  for (const Case& c : {Case{"HP", &P::HP},
                        Case{"HPMAX", &P::HpMax},
                        Case{"MP", &P::Mp},
                        Case{"MPMAX", &P::MpMax},
                        Case{"DC", &P::Dc},
                        Case{"DCMAX", &P::DcMax},
                        Case{"MC", &P::Mc},
                        Case{"MCMAX", &P::McMax},
                        Case{"DF", &P::Df},
                        Case{"DFMAX", &P::DfMax},
                        Case{"MF", &P::Mf},
                        Case{"MFMAX", &P::MfMax},
                        Case{"DCSPEED", &P::DcSpeed},
                        Case{"NB", &P::Nb},
                        Case{"ACC", &P::Acc},
                        Case{"XIHP", &P::XiHP},
                        Case{"MABI", &P::MaBi},
                        Case{"EX", &P::Ex},
                        Case{"SXPOINT", &P::LevelPoint},
                        Case{"SPPOINT", &P::SpPoint},
                        Case{"HEAVY", &P::Heavy}}) {
    SCOPED_TRACE(c.name);
    ScriptWorld w;
    const std::string name = c.name;
    // The steps build on each other: 40, then 40 + 5 = 45 because 5.9 is rounded down, then 45 -
    // 50 = -5, since these fields have no lower bound at 0. The unknown operator * leaves -5 as it
    // is.
    ChangeByCommand(*w, "#CHANGE " + name + " = 40");
    EXPECT_EQ(w->hero.*c.field, 40);
    ChangeByCommand(*w, "#change " + name + " + 5.9");
    EXPECT_EQ(w->hero.*c.field, 45);
    ChangeByCommand(*w, "#CHANGE " + name + " - 50");
    EXPECT_EQ(w->hero.*c.field, -5);
    ChangeByCommand(*w, "#CHANGE " + name + " * 50");
    EXPECT_EQ(w->hero.*c.field, -5);
    // Only money changes are announced, so these must post no message and play no sound.
    EXPECT_TRUE(w.Messages().empty());
    EXPECT_TRUE(w.Wavs().empty());
  }
}

// MBSP and BBLEVEL write the combat state and not the hero. ET9 starts at 0 and is raised twice,
// and ET40 is overwritten. GAMELEVEL and MAPS can be read by #IF but not written, so they keep the
// 3 and 4 from Stats; VIP, RND and ET41 are passed over without stopping the script.
TEST(Change, FightStateFlagsAndFixedNames) {
  ScriptWorld w;
  Stats(*w);
  w.Talk(
      "#CHANGE MBSP = 120\r\n#CHANGE BBLEVEL + 1\r\n#CHANGE ET9 + 1\r\n#CHANGE ET9 + 1\r\n#CHANGE ET40 = 3\r\n"
      "#CHANGE GAMELEVEL = 1\r\n#CHANGE MAPS = 6\r\n#CHANGE VIP = 1\r\n#CHANGE RND = 1\r\n#CHANGE ET41 = 1");
  EXPECT_EQ(w->combat.ParalysisTime, 120);
  EXPECT_EQ(w->combat.SpiritLevel, 3);
  EXPECT_EQ(w->hero.EventFlags[9], 2);
  EXPECT_EQ(w->hero.EventFlags[40], 3);
  EXPECT_EQ(w->world.Difficulty, 3);
  EXPECT_EQ(w->hero.MapS, 4);
}

// #CHANGE and #IF have to reach the same flag, since scripts use one to remember what the other
// asks about later.
TEST(Change, FlagsReadBackThroughIf) {
  ScriptWorld w;
  EXPECT_TRUE(TestCondition(*w, "#IF ET5 = 0"));
  ChangeByCommand(*w, "#CHANGE ET5 = 1");
  EXPECT_FALSE(TestCondition(*w, "#IF ET5 = 0"));
}

// HP may pass HpMax, as the 5000 against 300 shows; the only limit is the 32-bit range, where sums
// stop instead of wrapping. LEVEL alone has a narrower range.
TEST(Change, NoBoundsButNoOverflow) {
  ScriptWorld w;
  w->hero.HpMax = 300;
  ChangeByCommand(*w, "#CHANGE HP = 5000");
  EXPECT_EQ(w->hero.HP, 5000);
  ChangeByCommand(*w, "#CHANGE LEVEL = 0");
  EXPECT_EQ(w->hero.Level, 0);
  // The level is held to 0..120 (also when the game-master panel's 等级 sends the change).
  const std::pair<const char*, int> levels[] = {{"#CHANGE LEVEL = 40", 40},          {"#change level + 5.9", 45},
                                                {"#CHANGE LEVEL - 50", 0},           {"#CHANGE LEVEL = 99999", 120},
                                                {"#CHANGE LEVEL + 2147483647", 120}, {"#CHANGE LEVEL = -3", 0}};
  // All lines act on the same hero in order, so each expected level builds on the one before: 40 +
  // 5 = 45, then 45 - 50 is held at 0. Adding 2147483647 to 120 must not wrap before the upper
  // bound is applied.
  for (const auto& [line, level] : levels) {
    ChangeByCommand(*w, line);
    EXPECT_EQ(w->hero.Level, level) << line;
  }
  ChangeByCommand(*w, "#CHANGE HP + 2147483647");
  EXPECT_EQ(w->hero.HP, 2147483647);
  // EX already stands at the lowest 32-bit value, so taking 10 more must leave it there. The
  // expected value is written as -2147483647 - 1 because 2147483648 does not fit an int.
  ChangeByCommand(*w, "#CHANGE EX = -2147483648");
  ChangeByCommand(*w, "#CHANGE EX - 10");
  EXPECT_EQ(w->hero.Ex, -2147483647 - 1);
}

// Money rounds a half to the even number where other variables round down: 2.5 adds 2 and 3.5 sets
// 4. The message shows the script's own word, not the rounded amount. It is posted with its sound
// even when nothing changes, as with the unknown operator ? or the word ABC, which counts as 0.
TEST(Change, MoneyRoundsAndAlwaysPostsTheText) {
  struct Case {
    const char* line;
    int money;
    const char* message;
  };
  for (const Case& c : {Case{"#CHANGE MONEY - 50", 50, "50金币"}, Case{"#CHANGE MONEY + 2.5", 102, "2.5金币"},
                        Case{"#CHANGE money = 3.5", 4, "3.5金币"}, Case{"#CHANGE MONEY ? 70", 100, "70金币"},
                        Case{"#CHANGE MONEY + ABC", 100, "ABC金币"}}) {
    SCOPED_TRACE(c.line);
    ScriptWorld w;
    w->hero.Money = 100;
    ChangeByCommand(*w, c.line);
    EXPECT_EQ(w->hero.Money, c.money);
    EXPECT_EQ(w.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(w->combat.Messages[1].G, 255);
    EXPECT_EQ(w.Wavs(), std::vector<std::string>{"钱.wav"});
  }
}

}  // namespace
}  // namespace script_test
