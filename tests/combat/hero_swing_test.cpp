// The pace of the hero's swing and the kind of swing chosen at its first counted tick.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "combat/hero_swing.h"
#include "combat_fixture.h"

namespace {

using combattest::BareGame;
using realm::ActionState;

// A hero at the very start of an attack on an empty cell, so the tests see the swing's timing and
// flags without a blow taking random draws.
struct SwingFixture : BareGame {
  SwingFixture() {
    game.world.Action = ActionState::Attack;
    game.world.ActionTick = 0;
    game.world.AnimStep = 0;
    game.world.Facing = 6;  // nobody there: a blow only plays the swing sound
  }
  // One hero tick of the attack: the swing, then the tick's count as the hero's tick does it.
  void Tick() {
    // The swing must run before the count, so that the first call sees tick 0. At the end it
    // leaves the tick at -1, which the count then turns into 0.
    realm::HeroSwingTick(game);
    game.world.ActionTick += 1;
  }
};

TEST(HeroSwing, PaceFramesAndEndByAttackSpeed) {
  struct Case {
    int dc_speed;
    int interval, end, steps;
  };
  // At 10 and above the end tick is a seventh step; its frame stays the attack's last.
  const Case cases[] = {{5, 6, 31, 6}, {0, 11, 56, 6}, {9, 2, 11, 6},  {10, 1, 6, 6},
                        {14, 1, 6, 6}, {100, 1, 6, 6}, {-1, 12, 61, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(realm::SwingFrameInterval(c.dc_speed), c.interval) << c.dc_speed;
    EXPECT_EQ(realm::SwingEndTick(c.dc_speed), c.end) << c.dc_speed;
    SwingFixture f;
    f.game.hero.DcSpeed = c.dc_speed;
    int ticks = 0;
    int max_step = 0;
    // The cap of 200 only stops a swing that fails to end; the slowest case needs 62 ticks.
    while (f.game.world.Action == ActionState::Attack && ticks < 200) {
      f.Tick();
      max_step = std::max(max_step, f.game.world.AnimStep);
      EXPECT_LE(f.game.world.HeroFrame, 6 * 6 + 134) << c.dc_speed;
      ++ticks;
    }
    // Ticks count from 0, so reaching end tick 31 takes 32 calls.
    EXPECT_EQ(ticks, c.end + 1) << c.dc_speed;
    EXPECT_EQ(max_step, c.steps) << c.dc_speed;
    EXPECT_EQ(f.game.world.Action, ActionState::Stand);
    EXPECT_EQ(f.game.world.ActionTick, 0);  // -1 at the end, counted up by the tick
    EXPECT_EQ(f.game.world.AnimStep, 0);
  }
}

TEST(HeroSwing, FramesFollowTheFacing) {
  SwingFixture f;
  f.game.hero.DcSpeed = 5;
  f.Tick();
  EXPECT_EQ(f.game.world.AnimStep, 1);
  EXPECT_EQ(f.game.world.HeroFrame, 6 * 6 + 129);
  // At speed 5 a step lasts 6 ticks. Step 1 comes at tick 0 and the next four at ticks 6, 12, 18
  // and 24, so the loop ends exactly on step 5.
  for (int t = 1; t <= 24; ++t) f.Tick();
  EXPECT_EQ(f.game.world.AnimStep, 5);
  EXPECT_EQ(f.game.world.HeroFrame, 6 * 6 + 133);
}

TEST(HeroSwing, EveryTickOfTheAttackEndsInvisibility) {
  SwingFixture f;
  f.game.hero.InvisibleTime = 600;
  f.Tick();
  // One tick clears the whole remaining time instead of counting it down.
  EXPECT_EQ(f.game.hero.InvisibleTime, 0);
}

TEST(HeroSwing, KindOfSwingChosenAtTheFirstCountedTick) {
  struct Case {
    const char* what;
    bool power_on;
    int mp;
    const char* m2;
    const char* m3;
    bool every_slash, every_fire_dragon;
    std::vector<double> draws;
    bool power, slash, crit;
    int effect;
  };
  // The order of choice is power, then slash, then critical. A later chance is drawn only when the
  // earlier one failed, so 0.3 alone settles a slash while 0.34 leads to a second draw. The swings
  // that are forced draw nothing, and with both "every" flags set the burning one wins.
  const Case cases[] = {
      {"power swing", true, 4, "??3", "??3", false, false, {}, true, false, false, 0},
      {"power with 3 Mp is ordinary", true, 3, "??0", "??0", false, false, {0.0, 0.0}, false, false, false, 0},
      {"slash by chance", false, 50, "??3", "??0", false, false, {0.3}, false, true, false, 2},
      {"slash missed, crit by chance", false, 50, "??3", "??1", false, false, {0.34, 0.1}, false, false, true, 3},
      {"neither", false, 50, "??3", "??1", false, false, {0.34, 0.12}, false, false, false, 0},
      {"every swing slashes", false, 50, "??0", "??0", true, false, {}, false, true, false, 2},
      {"every swing burns", false, 50, "??3", "??0", true, true, {}, false, false, true, 3},
  };
  for (const Case& c : cases) {
    SwingFixture f;
    // The kind is chosen on tick 1, so the test starts there and needs a single call.
    f.game.world.ActionTick = 1;
    f.game.hero.DcSpeed = 5;
    f.game.combat.PowerHitOn = c.power_on;
    f.game.hero.Mp = c.mp;
    f.game.hero.M[2] = c.m2;
    f.game.hero.M[3] = c.m3;
    f.game.combat.EverySlash = c.every_slash;
    f.game.combat.EveryFireDragon = c.every_fire_dragon;
    for (double r : c.draws) f.random->Push(r);
    realm::HeroSwingTick(f.game);
    EXPECT_EQ(f.game.combat.PowerSwing, c.power) << c.what;
    EXPECT_EQ(f.game.combat.SlashSwing, c.slash) << c.what;
    EXPECT_EQ(f.game.combat.CritSwing, c.crit) << c.what;
    EXPECT_EQ(f.game.combat.Effects[1].Type, c.effect) << c.what;
    EXPECT_EQ(f.DrawsLeft(), 0u) << c.what;
    // The check before finds scripted draws left unused; this one also catches draws beyond the
    // script.
    EXPECT_EQ(f.DrawsMade(), static_cast<int>(c.draws.size())) << c.what;
  }
}

TEST(HeroSwing, PowerSwingCostsFourMpAtTheFourthStepAndFlagsEndWithTheSwing) {
  SwingFixture f;
  f.game.hero.DcSpeed = 5;
  f.game.combat.PowerHitOn = true;
  f.game.hero.Mp = 10;
  while (f.game.world.AnimStep < 4) f.Tick();
  // Step 4 is reached on tick 18, and the cost is taken then and not at the start: 10 - 4 = 6.
  EXPECT_EQ(f.game.hero.Mp, 6);
  EXPECT_EQ(f.game.combat.Effects[1].Type, 4);
  EXPECT_TRUE(f.game.combat.PowerSwing);
  while (f.game.world.Action == ActionState::Attack) f.Tick();
  EXPECT_FALSE(f.game.combat.PowerSwing);
  // The Mp is unchanged since step 4, so one swing pays only once.
  EXPECT_EQ(f.game.hero.Mp, 6);
  EXPECT_EQ(f.game.world.HeroTint.r, 255);
}

}  // namespace
