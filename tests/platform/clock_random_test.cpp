/*
 * Checks the random and clock helpers with known inputs: scripted draws show how a number from 0
 * up to 1 becomes a roll or a chance, and a hand-set clock shows the tick count wrapping.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/random.h"

namespace {

TEST(Random, RollAndChanceFollowTheDrawRules) {
  // A roll is a + Int(draw * (b - a + 1)): from 125 to 374 the span is 250, so a draw of 0.5 gives
  // 125 + 125 = 250.
  struct Case {
    double draw;
    int a, b, roll;
  } cases[] = {{0.0, 1, 6, 1},
               {0.999999, 1, 6, 6},
               {0.5, 125, 374, 250},
               {0.1666, 0, 5, 0},
               // The span b - a + 1 of the widest range does not fit in 32 bits.
               {0.0, -2147483647 - 1, 2147483647, -2147483647 - 1},
               {0.5, -2147483647 - 1, 2147483647, 0},
               {0.9999999999, -2147483647 - 1, 2147483647, 2147483647},
               {0.75, -100, 2147483647, 1610612711}};
  for (const auto& c : cases) {
    platform::ScriptedRandom r({c.draw});
    EXPECT_EQ(r.Roll(c.a, c.b), c.roll) << c.draw;
  }
  // k/N succeeds when Int(r * N) < k.
  platform::ScriptedRandom r({0.0, 0.099, 0.1, 0.95});
  EXPECT_TRUE(r.Chance(1, 10));
  EXPECT_TRUE(r.Chance(1, 10));
  EXPECT_FALSE(r.Chance(1, 10));
  // Int(0.95 * 10) is 9, which is not below 9.
  EXPECT_FALSE(r.Chance(9, 10));
  EXPECT_EQ(r.DrawCount(), 4);
}

TEST(Random, SystemGeneratorStaysInRangeAndRepeatsForASeed) {
  platform::SystemRandom a(1234.5), b(1234.5);
  for (int i = 0; i < 10000; ++i) {
    double x = a.Rnd();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    ASSERT_EQ(x, b.Rnd());
  }
}

TEST(Clock, ManualClockWrapsLikeTheTickCount) {
  platform::ManualClock c(0xFFFFFFF0u);
  // 0xFFFFFFF0 + 0x20 overflows 32 bits and leaves 0x10.
  c.Sleep(0x20);
  EXPECT_EQ(c.TickCount(), 0x10u);
  EXPECT_EQ(c.Slept(), 0x20u);
}

}  // namespace
