// The hero's blow on the cell in front of him, with scripted draws so every number is exact.
// Draw order of a blow: hit, luck, damage dice, set bonus, defence; then, when the monster
// lives on: paralysis, life steal (only with XiHP), its amount, poison, its length.
#include <gtest/gtest.h>

#include "combat/hero_swing.h"
#include "combat_fixture.h"

namespace {

using combattest::BareGame;
using combattest::kHeroX;
using combattest::kHeroY;
using realm::ActionState;

// The hero faces right at a monster of slot 1 standing on (51, 50).
struct BlowFixture : BareGame {
  int kind = 0;
  BlowFixture() {
    game.world.Facing = 2;
    realm::MonsterKind k = combattest::MeleeKind(50);
    kind = AddKind(k);
    AddMonster(1, kind, kHeroX + 1, kHeroY);
    game.hero.Dc = 1;
    game.hero.DcMax = 1;
  }
  realm::MonsterSlot& target() { return Slot(1); }
};

TEST(HeroBlow, AccuracyEqualToDodgeHitsOnlyOnDrawZero) {
  struct Case {
    double hit_draw;
    bool hit;
  };
  const Case cases[] = {{0.0, true}, {0.0909, true}, {0.0910, false}, {0.5, false}, {0.99, false}};
  for (const Case& c : cases) {
    BlowFixture f;
    f.game.hero.Acc = 3;
    f.Kind(f.kind).Nb = 3;
    f.Draws({c.hit_draw, 0.99, 0.0, 0.0, 0.0, 0.99, 0.99});
    realm::HeroBlow(f.game);
    EXPECT_EQ(f.target().Hp < 50, c.hit) << c.hit_draw;
    EXPECT_EQ(f.Float(1).Text, c.hit ? "1" : "MISS") << c.hit_draw;
    EXPECT_EQ(f.Float(1).X, kHeroX);  // the target cell, display coordinates
    EXPECT_EQ(f.Float(1).Y, kHeroY - 1);
    EXPECT_EQ(f.Float(1).B, 255);
  }
}

TEST(HeroBlow, SlashAndCriticalSwingsAlwaysHit) {
  for (bool crit : {false, true}) {
    BlowFixture f;
    f.game.hero.Acc = 0;
    f.Kind(f.kind).Nb = 20;
    (crit ? f.game.combat.CritSwing : f.game.combat.SlashSwing) = true;
    f.Draws({0.99, 0.99, 0.0, 0.0, 0.0, 0.99, 0.99});
    realm::HeroBlow(f.game);
    EXPECT_LT(f.target().Hp, 50) << crit;
    // The swing's flag is used up by the blow.
    EXPECT_FALSE(f.game.combat.SlashSwing);
    EXPECT_FALSE(f.game.combat.CritSwing);
  }
}

TEST(HeroBlow, DamageChainWithLuckSetBonusWeaponAndDefence) {
  BlowFixture f;
  realm::PlayerCharacter& h = f.game.hero;
  h.Acc = 5;
  h.Dc = 5;
  h.DcMax = 9;
  h.Luck = 2;
  h.Items[1].Name = "短剑";
  h.Items[1].Ex = 4001;  // weapon level 2
  f.game.combat.SetBonus = 5;
  f.Kind(f.kind).Df = 1;
  f.Kind(f.kind).DfMax = 3;
  // hit; lucky (3 < 4); dice 5 + Int(0.5 x 5) = 7; +2 luck = 9; set 2 -> 11; +2 weapon;
  // defence 1 + Int(0.9 x 3) = 3: D = 10. No paralysis, no poison.
  f.Draws({0.0, 0.3, 0.5, 0.5, 0.9, 0.99, 0.99});
  realm::HeroBlow(f.game);
  EXPECT_EQ(f.target().Hp, 40);
  EXPECT_EQ(f.Float(1).Text, "10");
  EXPECT_EQ(f.DrawsLeft(), 0u);
  EXPECT_EQ(f.DrawsMade(), 7);
}

TEST(HeroBlow, UnluckyDrawAndCorpseBonus) {
  struct Case {
    const char* name;
    double luck_draw;
    int want_damage;
  };
  // Dice give 4; Luck 3. "尸" adds 5 x Luck whatever the luck draw.
  const Case cases[] = {
      {"鸡", 0.4, 4},                                                      // Int(4.4) = 4: not lucky
      {"鸡", 0.36, 7},                                                     // Int(3.96) = 3: lucky
      {"僵尸", 0.4, 4 + 15}, {"僵尸", 0.0, 4 + 3 + 15}, {"尸王", 0.0, 7},  // only a name ending in "尸"
  };
  for (const Case& c : cases) {
    BlowFixture f;
    f.game.hero.Acc = 10;
    f.game.hero.Dc = 4;
    f.game.hero.DcMax = 4;
    f.game.hero.Luck = 3;
    f.Kind(f.kind).MonName = c.name;
    f.Kind(f.kind).Hp = 500;
    f.target().Hp = 500;
    f.Draws({0.0, c.luck_draw, 0.0, 0.0, 0.0, 0.99, 0.99});
    realm::HeroBlow(f.game);
    EXPECT_EQ(500 - f.target().Hp, c.want_damage) << c.name << " " << c.luck_draw;
  }
}

TEST(HeroBlow, CriticalBaseDependsOnlyOnSkillLevelAndDcMax) {
  BlowFixture f;
  realm::PlayerCharacter& h = f.game.hero;
  h.Acc = 10;
  h.Dc = 9;
  h.DcMax = 10;
  h.Luck = 7;
  h.M[3] = "??2";
  f.Kind(f.kind).MonName = "僵尸";
  f.game.combat.CritSwing = true;
  f.Draws({0.0, 0.0, 0.99, 0.0, 0.0, 0.99, 0.99});
  realm::HeroBlow(f.game);
  EXPECT_EQ(f.target().Hp, 50 - 13);  // (3 x 2 + 7) x 10 \ 10
}

TEST(HeroBlow, DefenceAboveTheAttackStillDealsOne) {
  BlowFixture f;
  f.game.hero.Acc = 10;
  f.Kind(f.kind).Df = 50;
  f.Kind(f.kind).DfMax = 60;
  f.Draws({0.0, 0.99, 0.0, 0.0, 0.5, 0.99, 0.99});
  realm::HeroBlow(f.game);
  EXPECT_EQ(f.target().Hp, 49);
  EXPECT_EQ(f.Float(1).Text, "1");
}

TEST(HeroBlow, ParalysisLifeStealAndPoisonOnAMonsterThatLivesOn) {
  BlowFixture f;
  realm::PlayerCharacter& h = f.game.hero;
  h.Acc = 10;
  h.MaBi = 100;
  h.XiHP = 3;
  h.Luck = 4;
  h.zd = 100;
  f.game.combat.HpPool = 7;
  f.target().State = ActionState::Pause;
  f.target().Tick = 6;
  // blow (1 damage); paralysis 0 < 100; life steal Int(2.4) = 2 < 3 and Int(0.5 x 5) = 2;
  // poison 0 < 100 and Int(0.5 x 300) = 150.
  f.Draws({0.0, 0.99, 0.0, 0.0, 0.0, 0.0, 0.4, 0.5, 0.0, 0.5});
  realm::HeroBlow(f.game);
  EXPECT_EQ(f.target().Hp, 49);
  EXPECT_EQ(f.target().ParalysisTicks, 150);
  EXPECT_EQ(f.game.combat.CellEffects[1].Type, 3);
  EXPECT_EQ(f.game.combat.CellEffects[1].X, kHeroX);
  EXPECT_EQ(f.game.combat.HpPool, 2 + 7 + 1);
  EXPECT_EQ(f.game.world.HeroTint, (realm::Rgba{255, 100, 100, 255}));
  EXPECT_EQ(f.target().PoisonTicks, 150 + 600 + 4 * 50);
  EXPECT_EQ(f.target().State, ActionState::Hit);
  EXPECT_EQ(f.target().Tick, 6);  // a melee blow keeps the monster's Tick
  EXPECT_EQ(f.DrawsLeft(), 0u);
}

TEST(HeroBlow, LifeStealTakesNoDrawWithoutXiHP) {
  BlowFixture f;
  f.game.hero.Acc = 10;
  f.game.hero.zd = 100;
  // blow; paralysis; poison straight after (no life-steal draw); its length.
  f.Draws({0.0, 0.99, 0.0, 0.0, 0.0, 0.99, 0.0, 0.0});
  realm::HeroBlow(f.game);
  EXPECT_EQ(f.target().PoisonTicks, 600);
  EXPECT_EQ(f.DrawsLeft(), 0u);
}

TEST(HeroBlow, AKillingBlowRollsNoSideEffects) {
  BlowFixture f;
  f.game.hero.Acc = 10;
  f.game.hero.Dc = f.game.hero.DcMax = 20;
  f.game.hero.MaBi = 100;
  f.target().Hp = 5;
  f.Draws({0.0, 0.99, 0.0, 0.0, 0.0});
  realm::HeroBlow(f.game);
  EXPECT_EQ(f.target().Hp, 0);
  EXPECT_EQ(f.target().ParalysisTicks, 0);
  EXPECT_EQ(f.DrawsMade(), 5);
  EXPECT_EQ(f.Float(1).Text, "20");
}

TEST(HeroBlow, OnlyAnIdleOrPausingMonsterFlinches) {
  struct Case {
    ActionState before, after;
  };
  const Case cases[] = {{ActionState::Stand, ActionState::Hit},
                        {ActionState::Pause, ActionState::Hit},
                        {ActionState::Chase, ActionState::Chase},
                        {ActionState::Attack, ActionState::Attack},
                        {ActionState::Move, ActionState::Move}};
  for (const Case& c : cases) {
    BlowFixture f;
    f.game.hero.Acc = 10;
    f.target().State = c.before;
    f.Draws({0.0, 0.99, 0.0, 0.0, 0.0, 0.99, 0.99});
    realm::HeroBlow(f.game);
    EXPECT_EQ(f.target().State, c.after) << realm::ActionText(c.before);
  }
}

TEST(HeroBlow, PowerSwingLeavesTheMonsterToThePowerStrike) {
  BlowFixture f;
  f.game.combat.PowerSwing = true;
  realm::HeroBlow(f.game);
  EXPECT_EQ(f.target().Hp, 50);
  EXPECT_EQ(f.DrawsMade(), 0);
  EXPECT_EQ(f.Float(1).Rise, 0);
}

TEST(HeroBlow, EmptyCellTakesNoDrawAndShowsNothing) {
  BlowFixture f;
  f.game.world.Facing = 6;  // left: nobody there
  realm::HeroBlow(f.game);
  EXPECT_EQ(f.DrawsMade(), 0);
  EXPECT_EQ(f.Float(1).Rise, 0);
}

TEST(HeroBlow, LightningWeaponStrikesTheCellOnEverySwing) {
  for (int facing : {2, 6}) {
    BlowFixture f;
    f.game.world.Facing = facing;
    f.game.hero.WeaponForm = 47;
    f.game.hero.Acc = 10;
    f.Draws({0.0, 0.99, 0.0, 0.0, 0.0, 0.99, 0.99});
    realm::HeroBlow(f.game);
    const realm::SkillEffect& e = f.game.combat.Effects[1];
    EXPECT_EQ(e.Type, 11);
    EXPECT_EQ(e.X, facing == 2 ? kHeroX + 1 : kHeroX - 1);
    EXPECT_EQ(e.Y, kHeroY);
    EXPECT_EQ(e.Param, 2);
  }
}

TEST(HeroBlow, ACellOffTheGridHoldsNoMonster) {
  BareGame g;
  g.game.world.ViewX = -8;  // hero on column 0's neighbour: (0, 50) lies off the grid
  g.game.world.Facing = 6;
  realm::HeroBlow(g.game);
  EXPECT_EQ(g.DrawsMade(), 0);
}

}  // namespace
