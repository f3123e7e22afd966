// A monster's blow against the hero. Draw order: melee dodge (always), the two damage dice
// (ranged, or melee in reach and not dodged), poison and its length, life steal (only with
// XiHP) and its amount, paralysis.
#include <gtest/gtest.h>

#include <vector>

#include "combat/monster_blow.h"
#include "combat_fixture.h"

namespace {

using combattest::BareGame;
using combattest::kHeroX;
using combattest::kHeroY;
using realm::ActionState;

// Puts one monster in slot 1, by default on the cell to the hero's right and so within melee
// reach. The offsets let a test move it out of reach or set it diagonally.
struct MonsterBlowFixture : BareGame {
  int kind = 0;
  explicit MonsterBlowFixture(int dx = 1, int dy = 0) {
    kind = AddKind(combattest::MeleeKind(50));
    AddMonster(1, kind, kHeroX + dx, kHeroY + dy);
  }
  void Blow() { realm::MonsterBlow(game, Slot(1), Kind(kind)); }
};

TEST(MonsterBlow, DodgedAndOutOfReachBlowsStillRollSideEffectsAndFlinch) {
  struct Case {
    const char* what;
    int dx;
    double dodge_draw;
    bool shows_miss;
  };
  // Melee reach is 2 cells: an offset of 2 can hit and 3 cannot. The row with dx 0 is placed 3
  // cells above the hero by the constructor call below, which checks reach on the other axis.
  const Case cases[] = {
      {"dodged in reach", 2, 0.0, true},
      {"out of reach, not dodged", 3, 0.99, false},
      {"out of reach and dodged", 0, 0.0, false},
  };
  for (const Case& c : cases) {
    MonsterBlowFixture f(c.dx, c.dx == 0 ? -3 : 0);
    f.game.hero.Nb = 5;
    f.game.hero.Luck = 1;
    realm::MonsterKind& k = f.Kind(f.kind);
    k.zd = 100;
    k.XiHP = 10;
    k.MaBi = 100;
    f.Slot(1).Hp = 40;
    // dodge; poison and Int(0.5 x 300) = 150; life steal and 0.5 x 2; paralysis.
    f.Draws({c.dodge_draw, 0.0, 0.5, 0.0, 0.5, 0.0});
    f.Blow();
    EXPECT_EQ(f.game.hero.HP, 100) << c.what;
    EXPECT_EQ(f.game.hero.PoisonTime, 150 + 800 - 50) << c.what;
    EXPECT_EQ(f.Slot(1).Hp, 42) << c.what;  // Nearest(40 + 1 + 1)
    EXPECT_EQ(f.game.combat.ParalysisTime, 120) << c.what;
    EXPECT_EQ(f.game.combat.CellEffects[1].Type, 3) << c.what;
    EXPECT_EQ(f.game.combat.CellEffects[1].X, kHeroX - 1) << c.what;
    EXPECT_EQ(f.game.world.Action, ActionState::Hit) << c.what;
    EXPECT_EQ(f.game.world.ActionTick, 0) << c.what;
    // A Rise other than 0 marks a number in use. MISS appears for a dodge within reach; a blow
    // that falls short shows nothing, whatever the dodge draw was.
    EXPECT_EQ(f.Float(1).Rise != 0, c.shows_miss) << c.what;
    if (c.shows_miss) {
      EXPECT_EQ(f.Float(1).Text, "MISS");
      EXPECT_EQ(f.Float(1).R, 255);
      EXPECT_EQ(f.Float(1).X, kHeroX - 1);
      EXPECT_EQ(f.Float(1).Y, kHeroY - 1);
    }
    // Six draws were queued and none was for damage. Had the dice been rolled for a blow that does
    // not land, the later draws would have gone to the wrong decisions.
    EXPECT_EQ(f.DrawsLeft(), 0u) << c.what;
  }
}

TEST(MonsterBlow, LandedBlowDamageAndItsFloor) {
  struct Case {
    int dc, dc_max, df, df_max;
    double dice1, dice2;
    int want;
  };
  // The first die picks the damage, the second the defence, each over an inclusive range. Row one:
  // 2 + Int(0.5 x 3) = 3. Row two: the defence is 3 + Int(0.99 x 3) = 5. Row three: 1 - 5 = -4 is
  // raised to 1.
  const Case cases[] = {
      {2, 4, 0, 0, 0.5, 0.0, 3},     // 2 + Int(1.5) = 3
      {10, 10, 3, 5, 0.0, 0.99, 5},  // 10 - 5
      {1, 1, 5, 9, 0.0, 0.0, 1},     // 1 - 5: at least 1
  };
  for (const Case& c : cases) {
    MonsterBlowFixture f;
    realm::MonsterKind& k = f.Kind(f.kind);
    k.Dc = c.dc;
    k.DcMax = c.dc_max;
    f.game.hero.Df = c.df;
    f.game.hero.DfMax = c.df_max;
    // The leading 0.99 fails the dodge, and the last two refuse poison and paralysis, so the HP
    // change comes from the dice alone.
    f.Draws({0.99, c.dice1, c.dice2, 0.99, 0.99});
    f.Blow();
    EXPECT_EQ(f.game.hero.HP, 100 - c.want);
    EXPECT_EQ(f.Float(1).Text, std::to_string(c.want));
  }
}

TEST(MonsterBlow, ManaShieldRingAbsorbsFromMagicPointsFirst) {
  struct Case {
    int ring_slot, mp;
    int want_hp, want_mp;
    const char* shown;
  };
  // The blow is worth 10. With 50 MP the ring takes it all, with 10 it just suffices, and with 4
  // the other 6 reach HP. The number shown is the HP lost, hence "0" for a full absorb.
  const Case cases[] = {
      {8, 50, 100, 40, "0"}, {9, 10, 100, 0, "0"}, {8, 4, 94, 0, "6"}, {0, 50, 90, 50, "10"},  // no ring
  };
  for (const Case& c : cases) {
    MonsterBlowFixture f;
    realm::MonsterKind& k = f.Kind(f.kind);
    k.Dc = k.DcMax = 10;
    if (c.ring_slot != 0) {
      f.game.hero.Items[c.ring_slot].Name = "魔法戒指";
      f.game.hero.Items[c.ring_slot].Pic1 = realm::kManaShieldIcon;
    }
    f.game.hero.Mp = c.mp;
    f.Draws({0.99, 0.0, 0.0, 0.99, 0.99});
    f.Blow();
    EXPECT_EQ(f.game.hero.HP, c.want_hp) << c.ring_slot << " " << c.mp;
    EXPECT_EQ(f.game.hero.Mp, c.want_mp) << c.ring_slot << " " << c.mp;
    EXPECT_EQ(f.Float(1).Text, c.shown) << c.ring_slot << " " << c.mp;
  }
}

TEST(MonsterBlow, RangedBlowAlwaysLandsAgainstMagicDefence) {
  // Eight cells away on both axes, far beyond melee reach.
  MonsterBlowFixture f(8, -8);
  realm::MonsterKind& k = f.Kind(f.kind);
  k.ActType = 4;
  k.Dc = 10;
  k.DcMax = 12;
  f.game.hero.Nb = 100;  // dodge does not apply
  f.game.hero.Mf = 2;
  f.game.hero.MfMax = 2;
  f.game.hero.Df = 50;
  f.game.hero.DfMax = 50;
  // Four draws, as the dodge is not rolled: damage 10 + Int(0.99 x 3) = 12, less 2, gives 10. Had
  // the 50 in Df and DfMax been used, the loss would have been the floor of 1.
  f.Draws({0.99, 0.0, 0.99, 0.99});
  f.Blow();
  EXPECT_EQ(f.game.hero.HP, 100 - 10);
  EXPECT_EQ(f.DrawsLeft(), 0u);
}

TEST(MonsterBlow, LifeStealCapsAtTheKindsHpAndRangedStealsMore) {
  struct Case {
    const char* what;
    int act_type, hp, xihp;
    std::vector<double> draws;
    int want_hp;
  };
  // Melee: dodge, dice, dice, poison, steal[, amount], paralysis. Ranged: no dodge draw.
  const Case cases[] = {
      {"melee steal", 0, 40, 5, {0.99, 0.0, 0.0, 0.99, 0.4, 0.99, 0.99}, 43},  // 40 + 1.98 + 1
      {"ranged steal", 4, 40, 5, {0.0, 0.99, 0.99, 0.4, 0.99, 0.99}, 46},      // 40 + 4.95 + 1
      {"no steal", 0, 40, 5, {0.99, 0.0, 0.0, 0.99, 0.5, 0.99}, 40},           // Int(5) is not < 5
      {"steal capped", 0, 49, 9, {0.99, 0.0, 0.0, 0.99, 0.0, 0.99, 0.99}, 50},
      {"capped without a steal", 0, 60, 9, {0.99, 0.0, 0.0, 0.99, 0.9, 0.99}, 50},
  };
  for (const Case& c : cases) {
    MonsterBlowFixture f;
    realm::MonsterKind& k = f.Kind(f.kind);
    k.ActType = c.act_type;
    k.XiHP = c.xihp;
    f.Slot(1).Hp = c.hp;
    for (double r : c.draws) f.random->Push(r);
    f.Blow();
    EXPECT_EQ(f.Slot(1).Hp, c.want_hp) << c.what;
    EXPECT_EQ(f.DrawsLeft(), 0u) << c.what;
  }
}

TEST(MonsterBlow, TwoMonstersInOnePassDecideTheirBlowsApart) {
  BareGame g;
  const int kind = g.AddKind(combattest::MeleeKind(50));
  g.Kind(kind).Dc = g.Kind(kind).DcMax = 5;
  g.AddMonster(1, kind, kHeroX + 1, kHeroY);
  g.AddMonster(2, kind, kHeroX - 1, kHeroY);
  g.game.hero.Nb = 3;
  // Draws are taken in the order queued. The dodged blow uses three and the landed one five; if
  // the first dodge carried over to the second monster, HP would stay at 100.
  g.Draws({0.0, 0.99, 0.99});             // first: dodged
  g.Draws({0.99, 0.0, 0.0, 0.99, 0.99});  // second: lands 5
  realm::MonsterBlow(g.game, g.Slot(1), g.Kind(kind));
  realm::MonsterBlow(g.game, g.Slot(2), g.Kind(kind));
  EXPECT_EQ(g.game.hero.HP, 95);
  EXPECT_EQ(g.Float(1).Text, "MISS");
  EXPECT_EQ(g.Float(2).Text, "5");
}

TEST(MonsterBlow, OnlyAStandingHeroFlinches) {
  for (ActionState a : {ActionState::Walk, ActionState::Attack, ActionState::Cast, ActionState::Die}) {
    MonsterBlowFixture f;
    // Switching to Hit here would break off the action under way, so both the action and its tick
    // must survive the blow.
    f.game.world.Action = a;
    f.game.world.ActionTick = 7;
    f.Draws({0.99, 0.0, 0.0, 0.99, 0.99});
    f.Blow();
    EXPECT_EQ(f.game.world.Action, a);
    EXPECT_EQ(f.game.world.ActionTick, 7);
  }
}

TEST(MonsterBlow, HeroHpNeverFallsBelowZero) {
  MonsterBlowFixture f;
  f.Kind(f.kind).Dc = f.Kind(f.kind).DcMax = 500;
  f.Draws({0.99, 0.0, 0.0, 0.99, 0.99});
  f.Blow();
  // 100 - 500 is clamped to 0, while the number shown keeps the full 500 and not the 100 actually
  // lost.
  EXPECT_EQ(f.game.hero.HP, 0);
  EXPECT_EQ(f.Float(1).Text, "500");
}

}  // namespace
