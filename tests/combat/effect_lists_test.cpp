// The small effect lists: first free entry, full lists drop new entries, start refusals.
#include <gtest/gtest.h>

#include "core/cell_effects.h"
#include "core/floating_text.h"
#include "core/skill_effects.h"
#include "combat_fixture.h"

namespace {

// Fills the fixed effect lists of a bare game through their start functions and checks which entry
// each new effect lands in. Entries are counted from 1: 25 floating texts, 20 cell effects and 5
// skill effects. A start takes the lowest free entry, and when none is free the new effect is lost
// while the old ones stay. Skill effects can also be refused because of one already running.
TEST(EffectLists, FloatingTextTakesFirstFreeEntryAndDropsTheTwentySixth) {
  combattest::BareGame g;
  auto& list = g.game.combat.FloatingTexts;
  for (int i = 1; i <= 26; ++i) realm::AddFloatingText(g.game, std::to_string(i), i, 2, 50, 50, 255);
  EXPECT_EQ(list[1].Text, "1");
  EXPECT_EQ(list[1].Rise, 1);
  EXPECT_EQ(list[25].Text, "25");
  list[3].Rise = 0;  // drawn out
  realm::AddFloatingText(g.game, "MISS", 7, 8, 255, 50, 50);
  EXPECT_EQ(list[3].Text, "MISS");
  EXPECT_EQ(list[3].X, 7);
  EXPECT_EQ(list[3].Y, 8);
  EXPECT_EQ(list[3].R, 255);
}

TEST(EffectLists, CellEffectTakesFirstFreeEntryWithCountZero) {
  combattest::BareGame g;
  auto& list = g.game.combat.CellEffects;
  // The 21st start finds the list full. Entry 20 keeping X = 20 shows that it did not overwrite
  // the last one.
  for (int i = 1; i <= 21; ++i) realm::StartCellEffect(g.game, 3, i, i, 0);
  EXPECT_EQ(list[20].X, 20);
  list[5] = {};
  realm::StartCellEffect(g.game, 10, 9, 9);
  EXPECT_EQ(list[5].Type, 10);
  EXPECT_EQ(list[5].Count, 0);
}

TEST(EffectLists, SkillEffectRefusals) {
  struct Case {
    const char* what;
    realm::SkillEffect running;
    int type, param;
    bool started;
  };
  // In the running effect the fifth number is its type and the seventh its param. For type 15 the
  // rows refuse a param one below the running one (8 against 9), while 7 against 9 and 8 against 1
  // start.
  const Case cases[] = {
      {"shield runs once", {0, 0, 0, 0, 7, 30, 0, 0}, 7, 0, false},
      {"blizzard runs once", {0, 0, 0, 0, 10, 3, 0, 0}, 10, 0, false},
      {"whirlwind behind its last cell", {0, 0, 0, 0, 14, 1, 0, 0}, 14, 4, false},
      {"whirlwind still travelling", {0, 0, 0, 0, 14, 1, 2, 0}, 14, 1, true},
      {"fire ring 8 while 9 burns", {0, 0, 0, 0, 15, 5, 9, 0}, 15, 8, false},
      {"fire ring 7 while 9 burns", {0, 0, 0, 0, 15, 5, 9, 0}, 15, 7, true},
      {"fire ring 8 while 1 burns", {0, 0, 0, 0, 15, 5, 1, 0}, 15, 8, true},
      {"two lightning bolts", {0, 0, 0, 0, 11, 5, 0, 0}, 11, 0, true},
  };
  for (const Case& c : cases) {
    combattest::BareGame g;
    auto& slots = g.game.combat.Effects;
    // With slot 1 taken, an accepted start must land in slot 2, so a zero Type there means it was
    // refused.
    slots[1] = c.running;
    realm::StartSkillEffect(g.game, c.type, 4, 5, 2, c.param);
    EXPECT_EQ(slots[2].Type != 0, c.started) << c.what;
    if (c.started) {
      EXPECT_EQ(slots[2].Type, c.type) << c.what;
      EXPECT_EQ(slots[2].X, 4);
      EXPECT_EQ(slots[2].Dir, 2);
      EXPECT_EQ(slots[2].Param, c.param);
      EXPECT_EQ(slots[2].Count, 0);
    }
  }
}

TEST(EffectLists, SkillEffectWithAllSlotsBusyIsDropped) {
  combattest::BareGame g;
  // Type 11 may run several times at once, so only the lack of a slot can stop the sixth start,
  // the one with X = 5.
  for (int i = 0; i < 6; ++i) realm::StartSkillEffect(g.game, 11, i, 0, 0, 0);
  EXPECT_EQ(g.game.combat.Effects[5].X, 4);
  for (int i = 1; i <= 5; ++i) EXPECT_NE(g.game.combat.Effects[i].X, 5);
}

}  // namespace
