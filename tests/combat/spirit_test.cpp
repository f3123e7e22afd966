// The summoned spirit: following, healing, poisoning and striking, its costs.
#include <gtest/gtest.h>

#include "combat/spirit.h"
#include "combat/spirit_summon.h"
#include "combat_fixture.h"
#include "flow/main_window.h"
#include "support/headless_game.h"

namespace {

using combattest::BareGame;
using combattest::kHeroX;
using combattest::kHeroY;
using realm::SpiritAction;

// A spirit of `level` idle one cell right of the hero (display coordinates), ready to decide.
struct SpiritFixture : BareGame {
  // Display coordinates are one less than the hero's cell, hence the - 1. The last cast is put
  // 5000 ms back so that the spirit is rested; 1500 ms would still be too short.
  explicit SpiritFixture(int level) {
    realm::CombatState& c = game.combat;
    c.SpiritLevel = level;
    c.SpiritX = kHeroX - 1 + 1;
    c.SpiritY = kHeroY - 1;
    c.SpiritLastCast = clock->TickCount() - 5000;
  }
  realm::CombatState& c() { return game.combat; }
  void Tick() { realm::TickSpirit(game); }
};

// The heal is taken when the draw times 9 is below the level. TickSpirit puts the 30 into the pool
// itself and starts effect 8 with Param 1, which adds nothing more and costs no MP.
TEST(Spirit, LevelThreeHealsThirtyAtOnceBelowFifteenPercent) {
  SpiritFixture f(3);
  f.game.hero.HP = 14;
  f.Draws({0.3});  // 0.3 x 9 = 2.7 < 3
  f.Tick();
  EXPECT_EQ(f.c().HpPool, 30);
  EXPECT_EQ(f.Float(1).Text, "30");
  EXPECT_EQ(f.c().SpiritState, SpiritAction::Cast);
  EXPECT_EQ(f.c().Effects[1].Type, 8);
  EXPECT_EQ(f.c().Effects[1].Param, 1);
  EXPECT_EQ(f.c().SpiritLastCast, f.clock->TickCount());
  // A heal that is taken ends the decision: no draw follows for the small heal or for a monster.
  EXPECT_EQ(f.DrawsMade(), 1);
}

// The first draw, 0.0, would pass the big heal's chance, but 49 HP is too much for it. The draw is
// spent all the same, so the small heal is decided by the second one.
TEST(Spirit, SmallHealBelowHalfAndItsOwnDraw) {
  SpiritFixture f(3);
  f.game.hero.HP = 49;
  f.Draws({0.0, 0.37});  // the big heal's draw is made anyway; 0.37 x 8 = 2.96 < 3
  f.Tick();
  EXPECT_EQ(f.c().HpPool, 2);
  EXPECT_EQ(f.Float(1).Text, "2");
  EXPECT_EQ(f.c().SpiritState, SpiritAction::Cast);
}

// Levels 1 and 2 are rested and still do not heal at 1 HP, even with draws of 0 that would pass
// the chance. Level 3 could heal, but cast only 1500 ms ago.
TEST(Spirit, LevelOneNeverHealsAndRestingMeansNoCast) {
  struct Case {
    int level;
    uint32_t since_cast;
  };
  for (const Case& c : {Case{1, 5000}, Case{2, 5000}, Case{3, 1500}}) {
    SpiritFixture f(c.level);
    f.c().SpiritLastCast = f.clock->TickCount() - c.since_cast;
    f.game.hero.HP = 1;
    f.Tick();  // every draw 0: no monster around, the wander draw of 0 does nothing
    EXPECT_EQ(f.c().HpPool, 0) << c.level;
    EXPECT_EQ(f.c().SpiritState, SpiritAction::Idle) << c.level;
  }
}

// An unpoisoned monster is poisoned at level 1 and 2 alike; a poisoned one is struck by level 2
// and left alone by level 1. The lightning is skill effect 11 on the monster's cell, with Param 1
// as for the heal.
TEST(Spirit, PoisonsAnUnpoisonedMonsterAndStrikesAPoisonedOne) {
  struct Case {
    int level;
    int poison_before;
    bool lightning;
    bool cast;
  };
  const Case cases[] = {{2, 0, false, true}, {2, 50, true, true}, {1, 0, false, true}, {1, 50, false, false}};
  for (const Case& c : cases) {
    SpiritFixture f(c.level);
    const int kind = f.AddKind(combattest::MeleeKind(50));
    const int vx = f.game.world.ViewX;
    const int vy = f.game.world.ViewY;
    realm::MonsterSlot& m = f.AddMonster(1, kind, vx + 2, vy + 3);
    m.PoisonTicks = c.poison_before;
    // heals not taken (full HP): two draws; first cell not chosen (Int(0) = 0), second is
    // the monster's and chosen (Int(1.2) = 1); then the poison length Int(0.5 x 300) = 150.
    f.Draws({0.0, 0.0, 0.0, 0.4, 0.5});
    f.Tick();
    EXPECT_EQ(f.c().SpiritState == SpiritAction::Cast, c.cast) << c.level << " " << c.poison_before;
    EXPECT_EQ(f.c().Effects[1].Type == 11, c.lightning);
    if (c.lightning) {
      EXPECT_EQ(f.c().Effects[1].X, vx + 2);
      EXPECT_EQ(f.c().Effects[1].Y, vy + 3);
      EXPECT_EQ(f.c().Effects[1].Param, 1);
    }
    if (c.poison_before == 0) {
      // Level 2 gives 150 + 600 + 100 = 850 ticks, level 1 gives 800.
      EXPECT_EQ(m.PoisonTicks, 150 + 600 + 50 * c.level);
      EXPECT_EQ(f.c().CellEffects[1].Type, 5);
    } else {
      // Striking does not renew or shorten the poison.
      EXPECT_EQ(m.PoisonTicks, c.poison_before);
    }
  }
}

// Ten columns away is too far to fly. The spirit is set down near the hero and starts a flight in
// the same tick, in its kept direction 4, which is down.
TEST(Spirit, FarAwaySpiritReappearsBesideTheHero) {
  SpiritFixture f(1);
  f.c().SpiritX = kHeroX - 1 + 10;
  f.c().SpiritDir = 4;
  f.Tick();
  const realm::WorldState& w = f.game.world;
  EXPECT_EQ(f.c().SpiritState, SpiritAction::Fly);
  EXPECT_EQ(f.c().SpiritX, w.ViewX + 8);
  EXPECT_EQ(f.c().SpiritY, w.ViewY + 8 + 1);  // and flies its first cell down at once
  // The cell changes at once and the offset holds the picture back: one cell height of 32, less
  // the 4 covered by this tick.
  EXPECT_EQ(f.c().SpiritOffsetY, -32 + 4);
  EXPECT_EQ(f.c().CellEffects[1].Type, 10);
  EXPECT_EQ(f.c().CellEffects[1].X, 9);
  EXPECT_EQ(f.c().CellEffects[1].Y, 9);
  // Coming back is not left to chance, and no cast is considered in the same tick.
  EXPECT_EQ(f.DrawsMade(), 0);
}

// Direction 2 is right. SpiritX moves on the first tick and the offset then closes the 48 pixels
// of a cell in uneven steps: -42 after one tick, -6 after ten, 0 after eleven, when the spirit can
// decide again.
TEST(Spirit, OutOfItsBoxFliesTowardsTheHeroAndLandsAfterElevenTicks) {
  SpiritFixture f(1);
  f.c().SpiritX = kHeroX - 1 - 7;  // 7 columns left
  f.Tick();
  EXPECT_EQ(f.c().SpiritDir, 2);
  EXPECT_EQ(f.c().SpiritX, kHeroX - 1 - 6);
  EXPECT_EQ(f.c().SpiritOffsetX, -48 + 6);
  for (int t = 2; t <= 10; ++t) f.Tick();
  EXPECT_EQ(f.c().SpiritOffsetX, -48 + 6 + 6 * 4 + 12);
  f.Tick();
  EXPECT_EQ(f.c().SpiritOffsetX, 0);
  EXPECT_EQ(f.c().SpiritState, SpiritAction::Idle);
  EXPECT_EQ(f.c().SpiritTick, 0);
}

// The timer and the tick share the work: the timer takes 1 MP but stops at 0, and the next
// TickSpirit finds no MP and sends the spirit away.
TEST(Spirit, VanishesWithoutMagicPointsAndDrainsThem) {
  SpiritFixture f(2);
  realm::SpiritDrainTimer(f.game);
  EXPECT_EQ(f.game.hero.Mp, 49);
  f.game.hero.Mp = 0;
  realm::SpiritDrainTimer(f.game);
  EXPECT_EQ(f.game.hero.Mp, 0);
  f.Tick();
  EXPECT_EQ(f.c().SpiritLevel, 0);
  f.game.hero.Mp = 5;
  realm::SpiritDrainTimer(f.game);
  EXPECT_EQ(f.game.hero.Mp, 5);  // no spirit out
}

TEST(Spirit, SummonAndDismissPostTheirMessages) {
  BareGame g;
  realm::SummonSpirit(g.game, 3);
  EXPECT_EQ(g.game.combat.SpiritLevel, 3);
  realm::DismissSpirit(g.game);
  EXPECT_EQ(g.game.combat.SpiritLevel, 0);
  EXPECT_EQ(g.game.combat.Messages[1].Text, "精灵召唤");
  EXPECT_EQ(g.game.combat.Messages[2].Text, "召唤停止");
  EXPECT_EQ(g.game.combat.Messages[2].B, 0);
}

}  // namespace

namespace {

// The timer is made by CreateMainWindow, so the window has to exist before Find. Moving the clock
// fires nothing by itself; RunTimers does, and the 2499 and 1 ms steps show that it fires at
// exactly 2500.
TEST(SpiritDrain, TheMainWindowsTimerTakesOneMpEveryTwoAndAHalfSeconds) {
  testsupport::HeadlessGame h;
  realm::CreateMainWindow(h.game);
  platform::Control* timer = h.ui->Find("BBTimer");
  ASSERT_NE(timer, nullptr);
  EXPECT_EQ(timer->Interval(), 2500u);
  h.game.hero.Mp = 10;
  // Without a spirit out the timer would leave the MP alone.
  h.game.combat.SpiritLevel = 1;
  h.clock->Advance(2499);
  h.ui->RunTimers();
  EXPECT_EQ(h.game.hero.Mp, 10);
  h.clock->Advance(1);
  h.ui->RunTimers();
  EXPECT_EQ(h.game.hero.Mp, 9);
}

}  // namespace
