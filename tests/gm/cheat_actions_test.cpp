// The panel's buttons and check boxes, driven by control name as the player uses them.
#include <gtest/gtest.h>

#include <string>

#include "gm/cheat_lists.h"
#include "gm_fixture.h"
#include "core/map_grid.h"

namespace gm_test {
namespace {

// Each test gets its own game with the panel already opened by the Home key, so changes to the
// hero, the map or the boxes do not carry over from one test to the next.
class CheatPanel : public ::testing::Test {
 protected:
  // A failed ASSERT here makes GoogleTest skip the test body, so a game that did not start is
  // reported once, not as a string of follow-on failures.
  void SetUp() override {
    ASSERT_EQ(g.error, "");
    g.PressHome();
    ASSERT_TRUE(g.Shown("Pzb"));
  }
  CheatGame g;
};

TEST_F(CheatPanel, ControlsStartWithTheirCaptionsAndTexts) {
  struct Case {
    const char* name;
    const char* text;
  };
  for (const Case& c :
       {Case{"Citem", "绝强金创药包"}, Case{"Command17", "得到"}, Case{"Cchange", "血量"}, Case{"Tcc", "0"},
        Case{"Command18", "确认"}, Case{"Cmap", "无名村"}, Case{"Command19", "移动"}, Case{"Command22", "解锁全部技能"},
        Case{"Command23", "生命魔法加满"}, Case{"Lys", "隐身模式"}, Case{"LhpLck", "生命锁定"},
        Case{"Lddzk", "刀刀斩空"}, Case{"LmpLck", "魔法锁定"}, Case{"Lddhl", "刀刀火龙"}, Case{"Command24", "召唤"}}) {
    EXPECT_EQ(g.Get(c.name).text, c.text) << c.name;
  }
  // The boxes must start unticked, because the tests below click them to switch a mode on.
  for (const char* box : {"Lys", "LhpLck", "Lddzk", "LmpLck", "Lddhl"}) EXPECT_FALSE(g.Get(box).Checked()) << box;
  // The counts are compared with the name tables themselves, so adding an item or a monster needs
  // no change here.
  EXPECT_EQ(g.Get("Citem").ListCount(), static_cast<int>(realm::CheatItemNames().size()));
  EXPECT_EQ(g.Get("MobList").ListCount(), static_cast<int>(realm::CheatMonsterNames().size()));
  // The order is part of the check. The attack maximum is absent from this list although Confirm
  // accepts it when typed.
  EXPECT_EQ(g.Get("Cchange").Items(), (std::vector<std::string>{"HP上限", "MP上限", "魔法上限", "防御上限", "魔防上限",
                                                                "等级", "属性点", "技能点", "钱"}));
  EXPECT_EQ(g.Get("Cmap").ListCount(), 14);
  EXPECT_EQ(g.Get("Cmap").ItemText(13), "古墓");
}

// The name is taken from the box's text, however it got there: the initial caption, a choice from
// the list, or typing.
TEST_F(CheatPanel, GetGivesOneItemOfTheShownNameMarkedAsForged) {
  ASSERT_TRUE(g.Click("Command17"));  // the initial text
  EXPECT_EQ(g.BagCount("绝强金创药包"), 1);
  ASSERT_TRUE(g.ui().Choose("Citem", "超级金创药"));
  ASSERT_TRUE(g.Click("Command17"));
  EXPECT_EQ(g.BagCount("超级金创药"), 1);
  g.TypeInto("Citem", "短剑");  // not in the list, but in the table
  ASSERT_TRUE(g.Click("Command17"));
  ASSERT_EQ(g.BagCount("短剑"), 1);
  // The three items fill slots 21 to 23 in turn, and each must carry level 9. One message and one
  // sound per item are expected below.
  for (int slot = 21; slot <= 23; ++slot) EXPECT_EQ(g->hero.Items[slot].dzlevel, 9) << "slot " << slot;
  EXPECT_EQ(g.Messages(), (std::vector<std::string>{"绝强金创药包", "超级金创药", "短剑"}));
  EXPECT_EQ(g.Wavs().size(), 3u);
}

TEST_F(CheatPanel, GetWithANameMissingFromTheTableGivesNothing) {
  g.TypeInto("Citem", "不存在的宝物");
  ASSERT_TRUE(g.Click("Command17"));
  // Checks all 36 slots from 21 to 56, so an item put anywhere among them would be noticed.
  for (int slot = 21; slot <= 56; ++slot) EXPECT_TRUE(g->hero.Items[slot].IsEmpty()) << slot;
  EXPECT_EQ(g.Messages(), std::vector<std::string>{"道具库中没有「不存在的宝物」，无法获得"})
      << "nothing announced; the reason is shown";
}

TEST_F(CheatPanel, ConfirmChangesTheChosenStat) {
  struct Case {
    const char* stat;
    const char* amount;
    // A pointer to member lets one loop check a different field in each case; it fits only int32_t
    // fields of the hero.
    int32_t realm::PlayerCharacter::*field;
    int32_t expected;
  };
  const Case cases[] = {
      {"HP上限", "900", &realm::PlayerCharacter::HpMax, 900},
      {"MP上限", "500", &realm::PlayerCharacter::MpMax, 500},
      {"攻击上限", "77", &realm::PlayerCharacter::DcMax, 77},
      {"魔法上限", "66", &realm::PlayerCharacter::McMax, 66},
      {"防御上限", "55", &realm::PlayerCharacter::DfMax, 55},
      {"魔防上限", "44", &realm::PlayerCharacter::MfMax, 44},
      {"等级", "30", &realm::PlayerCharacter::Level, 30},
      {"属性点", "12", &realm::PlayerCharacter::LevelPoint, 12},
      {"技能点", "9", &realm::PlayerCharacter::SpPoint, 9},
      // A level past the top would overflow the experience needed for it; it is held at 120.
      {"等级", "99999", &realm::PlayerCharacter::Level, 120},
  };
  // All cases act on the same hero, one after another. The amount replaces the old value: level 30
  // is followed by 99999, which ends as 120.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stat);
    g.TypeInto("Cchange", c.stat);  // "攻击上限" is not in the list: it works typed
    g.TypeInto("Tcc", c.amount);
    ASSERT_TRUE(g.Click("Command18"));
    EXPECT_EQ(g->hero.*c.field, c.expected);
  }
  // The 9 comes from the skill point case. The level case after it must leave that number alone.
  EXPECT_EQ(g.Get("LspPoint").text, "9") << "the panels are refreshed";
}

// The amount is the new total, not a sum to add: 10 becomes 500, not 510. The message also names
// the 500 typed, not the difference of 490.
TEST_F(CheatPanel, ConfirmWithMoneyPaysWithTheCoinSoundAndMessage) {
  g->hero.Money = 10;
  ASSERT_TRUE(g.ui().Choose("Cchange", "钱"));
  g.TypeInto("Tcc", "500");
  ASSERT_TRUE(g.Click("Command18"));
  EXPECT_EQ(g->hero.Money, 500);
  EXPECT_EQ(g.Wavs(), std::vector<std::string>{"钱.wav"});
  EXPECT_EQ(g.Messages(), std::vector<std::string>{"500金币"});
}

TEST_F(CheatPanel, ConfirmWithAnUnknownStatOnlyRefreshes) {
  const realm::PlayerCharacter before = g->hero;
  // Written straight into the hero, past the panel, so the label can show 4 only if Confirm
  // refreshes it even for a stat it does not know.
  g->hero.SpPoint = 4;  // shown only once the panels are refreshed
  // The box's own initial caption, a field-like name in Latin letters and an empty text: none of
  // them names a stat, so the amount 999 must not reach the hero.
  for (const char* stat : {"血量", "hpmax", ""}) {
    SCOPED_TRACE(stat);
    g.TypeInto("Cchange", stat);
    g.TypeInto("Tcc", "999");
    ASSERT_TRUE(g.Click("Command18"));
    EXPECT_EQ(g->hero.HpMax, before.HpMax);
    EXPECT_EQ(g->hero.Level, before.Level);
    EXPECT_EQ(g->hero.Money, before.Money);
  }
  EXPECT_EQ(g.Get("LspPoint").text, "4");
  EXPECT_TRUE(g.Wavs().empty());
}

TEST_F(CheatPanel, MoveGoesToEachPlaceOfTheList) {
  // The moves are chained, each starting from the place before, so a move has to work from any of
  // these maps and not just from the starting one.
  for (const Place& p : kPlaces) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(g.ui().Choose("Cmap", p.name));
    ASSERT_TRUE(g.Click("Command19"));
    EXPECT_EQ(g->world.MainMap, p.main_map);
    EXPECT_EQ(g->world.SubMap, 1);
    EXPECT_EQ(realm::HeroGridX(g->world), p.x);
    EXPECT_EQ(realm::HeroGridY(g->world), p.y);
  }
}

TEST_F(CheatPanel, MoveWithAnotherTextDoesNothing) {
  // A shortened name, a command text and a name with a trailing space: the text must match a place
  // exactly, without trimming or partial matches.
  for (const char* text : {"无名", "#move 0201 41 13", "镇安村 "}) {
    SCOPED_TRACE(text);
    g.TypeInto("Cmap", text);
    ASSERT_TRUE(g.Click("Command19"));
    EXPECT_EQ(g->world.MainMap, 1);
    EXPECT_EQ(realm::HeroGridX(g->world), 18);
    EXPECT_EQ(realm::HeroGridY(g->world), 18);
    EXPECT_TRUE(g.Messages().empty()) << "not even a failed teleport's message";
  }
}

TEST_F(CheatPanel, SummonPlacesTheChosenKindDiagonallyBelowRight) {
  // The hero's column is ViewX + 8, so 91 gives 99, and one cell right and down is (100, 19). A
  // three-digit column checks that the position survives without being cut or padded.
  g->world.ViewX = 91;  // the hero on (99, 18): the cell is (100, 19), no padding
  ASSERT_TRUE(g.ui().Choose("MobList", "烈火鸡"));
  ASSERT_TRUE(g.Click("Command24"));
  ASSERT_EQ(g->map.SlotCount, 1);
  EXPECT_EQ(g->map.Slots[1].X, 100);
  EXPECT_EQ(g->map.Slots[1].Y, 19);
  EXPECT_EQ(g->map.Slots[1].Kind, 2);
  // The grid code is the letter M and the slot number in four digits, so slot 1 reads M0001 and
  // leads back to the record checked above.
  EXPECT_EQ(g->map.Occupancy(100, 19).Text(), "M0001");
}

TEST_F(CheatPanel, SummonNextToAMonsterOrWithoutAChoiceDoesNothing) {
  ASSERT_TRUE(g.Click("Command24"));  // nothing chosen yet
  EXPECT_EQ(g->map.SlotCount, 0);
  // Slot 1 is marked as used and its code put on (19, 19), the cell a summon would take with the
  // hero on (18, 18). An unchanged count and code show that the occupant was neither replaced nor
  // joined by another.
  g->map.SlotCount = 1;
  g->map.SetOccupancy(19, 19, realm::OccupancyCode::Monster(1));
  ASSERT_TRUE(g.ui().Choose("MobList", "鸡"));
  ASSERT_TRUE(g.Click("Command24"));
  EXPECT_EQ(g->map.SlotCount, 1);
  EXPECT_EQ(g->map.Occupancy(19, 19).Text(), "M0001");
}

TEST_F(CheatPanel, UnlockShowsEverySkillAndTheTreeLinesButKeepsTheLevels) {
  // As the game start leaves a warrior's panel.
  for (int k = 7; k <= 15; ++k) {
    // Number 11 stays visible, so the unlock has to cope with a mix of shown and hidden controls.
    if (k == 11) continue;
    g.Get(platform::Ui::ArrayName("McI", k)).visible = false;
    g.Get(platform::Ui::ArrayName("Lsp", k)).visible = false;
  }
  for (const char* line : {"Line11", "Line12", "Line13", "Line31", "Line32", "Line33", "Line34"})
    g.Get(line).visible = false;
  g->hero.M[3] = "F12";
  ASSERT_TRUE(g.Click("Command22"));
  for (int k = 1; k <= 15; ++k) {
    EXPECT_TRUE(g.Shown(platform::Ui::ArrayName("McI", k))) << k;
    EXPECT_TRUE(g.Shown(platform::Ui::ArrayName("Lsp", k))) << k;
  }
  for (const char* line : {"Line11", "Line12", "Line13", "Line31", "Line32", "Line33", "Line34"})
    EXPECT_TRUE(g.Shown(line)) << line;
  // Unlocking only changes what is shown: the entry set above keeps its value, and entry 12, whose
  // controls were hidden, still holds its starting one.
  EXPECT_EQ(g->hero.M[3], "F12");
  EXPECT_EQ(g->hero.M[12], "??0");
}

// The expected 200 and 60 belong to the hero the fixture loads. A change to that hero's maximums
// has to be followed here.
TEST_F(CheatPanel, FillTopsUpHpAndMp) {
  ASSERT_TRUE(g.Click("Command23"));
  EXPECT_EQ(g->hero.HP, 200);
  EXPECT_EQ(g->hero.Mp, 60);
}

// Each box drives its own flag. The second click on the first box clears that lock while the other
// stays on.
TEST_F(CheatPanel, LocksFollowTheirBoxes) {
  ASSERT_TRUE(g.Click("LhpLck"));
  EXPECT_TRUE(g->combat.HpLock);
  EXPECT_FALSE(g->combat.MpLock);
  ASSERT_TRUE(g.Click("LmpLck"));
  EXPECT_TRUE(g->combat.MpLock);
  ASSERT_TRUE(g.Click("LhpLck"));
  EXPECT_FALSE(g->combat.HpLock);
  EXPECT_TRUE(g->combat.MpLock);
}

TEST_F(CheatPanel, TheTwoSwingModesExcludeEachOther) {
  // A reference, not a copy, so each check below reads the state as the last click left it.
  const realm::CombatState& c = g->combat;
  ASSERT_TRUE(g.Click("Lddzk"));
  EXPECT_TRUE(c.EverySlash);
  EXPECT_FALSE(c.EveryFireDragon);

  ASSERT_TRUE(g.Click("Lddhl"));  // unticks 斩空
  EXPECT_TRUE(c.EveryFireDragon);
  EXPECT_FALSE(c.EverySlash);
  EXPECT_FALSE(g.Get("Lddzk").Checked());
  EXPECT_TRUE(g.Get("Lddhl").Checked());

  // Clicking the ticked box switches its mode off without bringing back the one it replaced, so
  // having neither mode is a valid state.
  ASSERT_TRUE(g.Click("Lddhl"));  // both off now
  EXPECT_FALSE(c.EveryFireDragon);
  EXPECT_FALSE(c.EverySlash);
  EXPECT_FALSE(g.Get("Lddzk").Checked());

  // Runs the pair in the opposite order, since each box has to untick the other by itself.
  ASSERT_TRUE(g.Click("Lddhl"));
  ASSERT_TRUE(g.Click("Lddzk"));  // and the other way round
  EXPECT_TRUE(c.EverySlash);
  EXPECT_FALSE(c.EveryFireDragon);
  EXPECT_FALSE(g.Get("Lddhl").Checked());
  ASSERT_TRUE(g.Click("Lddzk"));
  EXPECT_FALSE(c.EverySlash);
  EXPECT_FALSE(c.EveryFireDragon);
}

}  // namespace
}  // namespace gm_test
