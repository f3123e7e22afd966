// The hero's timers: regeneration, pools, overlays, poison, paralysis, invisibility, locks.
#include <gtest/gtest.h>

#include <vector>

#include "combat/hero_timers.h"
#include "combat_fixture.h"

namespace {

using combattest::BareGame;
using combattest::kHeroX;
using combattest::kHeroY;
using realm::Rgba;

// Both time stamps start at the test clock's current tick, so the first Tick sees no elapsed time
// and an interval is measured purely by what a test adds with Advance.
struct TimerFixture : BareGame {
  TimerFixture() {
    game.combat.LastRegen = clock->TickCount();
    game.combat.LastPoolStep = clock->TickCount();
  }
  // Passes on the tick's result: false while paralysis holds the hero, true otherwise, even when
  // poison bites.
  bool Tick() { return realm::TickHeroTimers(game); }
};

// Levels beyond the table are clamped at both ends: 9 gets the interval of level 3, and -1 that of
// level 0.
TEST(HeroTimers, RegenerationIntervalByNaturePower) {
  EXPECT_EQ(realm::RegenIntervalForLevel(0), 8000);
  EXPECT_EQ(realm::RegenIntervalForLevel(1), 6000);
  EXPECT_EQ(realm::RegenIntervalForLevel(2), 5000);
  EXPECT_EQ(realm::RegenIntervalForLevel(3), 3500);
  EXPECT_EQ(realm::RegenIntervalForLevel(9), 3500);
  EXPECT_EQ(realm::RegenIntervalForLevel(-1), 8000);
}

TEST(HeroTimers, RegenerationEveryIntervalAndNoNumberAtFullHp) {
  TimerFixture f;
  f.game.combat.RegenInterval = 3500;
  f.game.hero.HP = 90;
  f.game.hero.Mp = 49;
  f.clock->Advance(3500);
  f.Tick();
  EXPECT_EQ(f.game.hero.HP, 90);  // not yet more than the interval
  // The tick at exactly 3500 ms did not move LastRegen, so one more millisecond makes 3501 and the
  // point arrives.
  f.clock->Advance(1);
  f.Tick();
  EXPECT_EQ(f.game.hero.HP, 91);
  EXPECT_EQ(f.game.hero.Mp, 50);
  EXPECT_EQ(f.Float(1).Text, "1");
  EXPECT_EQ(f.Float(1).X, kHeroX - 1);
  EXPECT_EQ(f.Float(1).G, 255);
  f.game.hero.HP = 100;
  f.clock->Advance(3501);
  f.Tick();
  EXPECT_EQ(f.game.hero.HP, 100);
  EXPECT_EQ(f.game.hero.Mp, 50);  // capped
  EXPECT_EQ(f.Float(2).Rise, 0);  // full HP: no "1"
}

TEST(HeroTimers, RegenerationAtTheTopOfTheRangeStaysThere) {
  // A script may set HP and MP to the largest whole number; the step must not wrap to a
  // negative value and kill the hero.
  TimerFixture f;
  // 2147483647 is the largest 32-bit int. Adding 1 before comparing with the maximum would
  // overflow, so the limit has to be tested first.
  f.game.combat.RegenInterval = 3500;
  f.game.hero.HP = f.game.hero.HpMax = 2147483647;
  f.game.hero.Mp = f.game.hero.MpMax = 2147483647;
  f.clock->Advance(3501);
  f.Tick();
  EXPECT_EQ(f.game.hero.HP, 2147483647);
  EXPECT_EQ(f.game.hero.Mp, 2147483647);
}

TEST(HeroTimers, PoolsFlowOnePointPerStepUntilFull) {
  TimerFixture f;
  f.game.hero.HP = 98;
  f.game.combat.HpPool = 5;
  f.game.hero.Mp = 10;
  f.game.combat.MpPool = 1;
  f.clock->Advance(31);
  f.Tick();
  EXPECT_EQ(f.game.hero.HP, 98);  // only more than 31 ms after the last step
  // HP 98 with a pool of 5: 98 + 1 leaves 4, 99 + 1 leaves 3, and the third step finds HP full and
  // empties the pool instead of keeping the 3 points for later.
  const int want_hp[] = {99, 100, 100};
  const int want_pool[] = {4, 3, 0};
  for (int i = 0; i < 3; ++i) {
    f.clock->Advance(32);
    f.Tick();
    EXPECT_EQ(f.game.hero.HP, want_hp[i]);
    EXPECT_EQ(f.game.combat.HpPool, want_pool[i]);
  }
  EXPECT_EQ(f.game.hero.Mp, 11);
  EXPECT_EQ(f.game.combat.MpPool, 0);
}

TEST(HeroTimers, ADeadHeroNeitherRegeneratesNorDrawsOnHisPools) {
  TimerFixture f;
  f.game.hero.HP = 0;
  f.game.combat.HpPool = 10;
  // The lock is on as well, so this also shows that the cheat does not bring back a hero at 0 HP.
  f.game.combat.HpLock = true;
  f.clock->Advance(10000);
  f.Tick();
  EXPECT_EQ(f.game.hero.HP, 0);
  EXPECT_EQ(f.game.combat.HpPool, 10);
}

TEST(HeroTimers, PoisonLossChanceChainAndItsNumber) {
  struct Case {
    std::vector<double> draws;
    int loss;
  };
  // A first draw below 0.5 costs 1 HP; otherwise a second draw below 0.6 costs 2, and anything
  // else 3. The values 0.5 and 0.6 sit on the limits and fall through to the next stage.
  const Case cases[] = {{{0.49}, 1}, {{0.5, 0.59}, 2}, {{0.5, 0.6}, 3}, {{0.99, 0.99}, 3}};
  for (const Case& c : cases) {
    TimerFixture f;
    // The counter drops to 60 in this tick, and the bite falls there.
    f.game.hero.PoisonTime = 61;
    for (double r : c.draws) f.random->Push(r);
    EXPECT_TRUE(f.Tick());
    EXPECT_EQ(f.game.hero.PoisonTime, 60);
    EXPECT_EQ(f.game.hero.HP, 100 - c.loss);
    EXPECT_EQ(f.Float(1).Text, std::to_string(c.loss));
    EXPECT_EQ(f.Float(1).B, 0);
    EXPECT_EQ(f.game.world.FlashMode, 2);
    EXPECT_EQ(f.game.world.FlashColour.g, 255);
    EXPECT_EQ(f.game.world.HeroTint, (Rgba{50, 255, 50, 255}));
    // The second draw is made only when the first one fails. An extra or missing draw would shift
    // the random sequence for whatever runs next.
    EXPECT_EQ(f.DrawsLeft(), 0u);
  }
}

TEST(HeroTimers, PoisonEndsBackToWhiteAndKeepsTheLifeStealTint) {
  TimerFixture f;
  f.game.hero.PoisonTime = 1;
  f.Tick();  // 1 -> 0: the last bite
  f.Tick();
  EXPECT_EQ(f.game.world.HeroTint, (Rgba{255, 255, 255, 255}));
  EXPECT_EQ(f.game.world.FlashMode, 0);
  // This colour belongs to life steal. Poison is running again on the next tick, yet it must not
  // paint over it with green.
  f.game.world.HeroTint = Rgba{255, 100, 100, 255};
  f.game.hero.PoisonTime = 30;
  f.Tick();
  EXPECT_EQ(f.game.world.HeroTint, (Rgba{255, 100, 100, 255}));
}

TEST(HeroTimers, ParalysisStopsTheTickButPoisonStillHurts) {
  TimerFixture f;
  // A count of 2 stops two ticks, the one that takes it to 0 included; the third tick runs.
  f.game.combat.ParalysisTime = 2;
  f.game.hero.PoisonTime = 61;
  f.game.hero.InvisibleTime = 5;
  f.Draws({0.0});
  EXPECT_FALSE(f.Tick());
  EXPECT_EQ(f.game.combat.ParalysisTime, 1);
  EXPECT_EQ(f.game.hero.HP, 99);
  // Grey wins over the poison green while both run. Green returns at the end of the test because
  // PoisonTime is still above 0.
  EXPECT_EQ(f.game.world.HeroTint, (Rgba{90, 90, 90, 255}));
  EXPECT_EQ(f.game.hero.InvisibleTime, 5);  // nothing else of the tick runs
  EXPECT_FALSE(f.Tick());
  EXPECT_TRUE(f.Tick());
  EXPECT_EQ(f.game.world.HeroTint, (Rgba{50, 255, 50, 255}));
}

TEST(HeroTimers, LowHealthOverlayUnlessDead) {
  struct Case {
    int hp, flash_before, flash_after;
  };
  // Mode 1 goes on at 10 of 100 HP and off at 11. Mode 3 is left alone, at 0 HP too, and a
  // leftover poison mode 2 is cleared once no poison runs.
  const Case cases[] = {{10, 0, 1}, {11, 1, 0}, {10, 3, 3}, {0, 3, 3}, {50, 2, 0}};
  for (const Case& c : cases) {
    TimerFixture f;
    f.game.hero.HP = c.hp;
    f.game.world.FlashMode = c.flash_before;
    f.Tick();
    EXPECT_EQ(f.game.world.FlashMode, c.flash_after) << c.hp;
    if (c.flash_after == 1) {
      EXPECT_EQ(f.game.world.FlashColour.r, 255);
    }
  }
}

TEST(HeroTimers, InvisibilityCountsDownWithTheLowAlpha) {
  TimerFixture f;
  f.game.hero.InvisibleTime = 2;
  f.Tick();
  EXPECT_EQ(f.game.hero.InvisibleTime, 1);
  EXPECT_EQ(f.game.combat.HeroAlpha, 100);
  // The second tick takes the counter from 1 to 0; the third must leave it at 0 rather than go
  // negative, and the hero is opaque again.
  f.Tick();
  f.Tick();
  EXPECT_EQ(f.game.hero.InvisibleTime, 0);
  EXPECT_EQ(f.game.combat.HeroAlpha, 255);
}

TEST(HeroTimers, CheatLocksFillHpAndMp) {
  TimerFixture f;
  f.game.hero.HP = 3;
  f.game.hero.Mp = 0;
  f.game.combat.HpLock = true;
  f.game.combat.MpLock = true;
  // The clock has not moved, so the refill depends on neither the regeneration interval nor the
  // pool step.
  f.Tick();
  EXPECT_EQ(f.game.hero.HP, 100);
  EXPECT_EQ(f.game.hero.Mp, 50);
}

}  // namespace
