// The monster pass: the scan, its repeat visits, the state machine and death.
#include <gtest/gtest.h>

#include <vector>

#include "combat/monsters.h"
#include "combat_fixture.h"

namespace {

using combattest::BareGame;
using combattest::kHeroX;
using combattest::kHeroY;
using realm::ActionState;
using realm::OccupancyCode;

// Registers one melee kind with 50 HP. Pass runs one whole scan, which may visit a monster twice,
// so a test that counts ticks has to mind the direction of travel.
struct PassFixture : BareGame {
  int kind = 0;
  PassFixture() { kind = AddKind(combattest::MeleeKind(50)); }
  void Pass() { realm::TickMonsters(game); }
  uint32_t Now() { return clock->TickCount(); }
};

// The scan goes row by row from the top and left to right within a row. Down-left (5) therefore
// lands in a row still to come and is visited again, although its column has already gone by.
TEST(MonsterPass, AMonsterSteppingIntoALaterCellIsVisitedAgain) {
  struct Case {
    int dir;
    int want_tick;
  };
  // Right (2) and down (4) move into cells the scan has not reached; left (6) and up (0) not.
  const Case cases[] = {{2, 2}, {4, 2}, {3, 2}, {6, 1}, {0, 1}, {5, 2}};
  for (const Case& c : cases) {
    PassFixture f;
    realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX + 3, kHeroY + 3, c.dir);
    // At pace 5 a step lasts 29 ticks, so a second visit in the same pass is still in the middle
    // of it and Tick shows the number of visits.
    f.Kind(f.kind).StepSpeed = 5;
    m.State = ActionState::Move;
    f.Pass();
    EXPECT_EQ(m.Tick, c.want_tick) << c.dir;
    const realm::Step s = realm::DirectionStep(c.dir);
    EXPECT_EQ(m.X, kHeroX + 3 + s.dx);
    EXPECT_EQ(m.Y, kHeroY + 3 + s.dy);
    // The occupancy code moves on the first tick of the step, long before the sprite arrives. The
    // old cell is free at once, so one monster never holds two cells.
    EXPECT_EQ(f.game.map.Occupancy(m.X, m.Y), OccupancyCode::Monster(1));
    EXPECT_TRUE(f.game.map.Occupancy(kHeroX + 3, kHeroY + 3).IsFree());
  }
}

TEST(MonsterPass, OnlyTheSquareAroundTheHeroIsScanned) {
  struct Case {
    int dx, dy;
    bool visited;
  };
  // The square is not centred on the hero: it runs from 11 cells before him to 9 cells after him
  // on both axes. The rows at 10 and -12 are the first cells outside.
  const Case cases[] = {{-11, -11, true}, {9, 9, true},    {10, 0, false},
                        {0, 10, false},   {-12, 0, false}, {0, -12, false}};
  for (const Case& c : cases) {
    PassFixture f;
    realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX + c.dx, kHeroY + c.dy);
    m.Tick = 5;  // idle between decisions: no draws
    f.Pass();
    EXPECT_EQ(m.Tick == 6, c.visited) << c.dx << "," << c.dy;
  }
}

TEST(MonsterPass, CellsOffTheGridAreSkippedAndNeverEntered) {
  PassFixture f;
  f.game.world.ViewX = 195 - 8;  // hero on (195, 50): the scan reaches columns up to 204
  f.game.map.SubMapWidth[1] = 200;
  // Facing right from column 200, the step would enter 201, which is off the grid and is treated
  // like a blocked cell.
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, 200, kHeroY, 2);
  m.State = ActionState::Move;
  f.Draws({0.99, 0.0});  // blocked: Int(2.97) = 2 turns at random, to Int(0) = 0
  f.Pass();
  EXPECT_EQ(m.X, 200);
  EXPECT_EQ(m.Tick, 0);
  EXPECT_EQ(m.Dir, 0);
  EXPECT_EQ(f.game.map.Occupancy(200, kHeroY), OccupancyCode::Monster(1));
}

TEST(MonsterPass, ABlockedMonsterKeepsTurningAndNeverMovesItsCode) {
  PassFixture f;
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX + 4, kHeroY, 2);
  // Closes all eight neighbours, so each attempt to step fails whichever way the monster turns.
  for (int d = 0; d < 8; ++d) {
    const realm::Step s = realm::DirectionStep(d);
    f.game.map.SetOccupancy(kHeroX + 4 + s.dx, kHeroY + s.dy, OccupancyCode::Blocked());
  }
  m.State = ActionState::Move;
  struct Turn {
    double choose, side;
    int want_dir;
  };
  // Int(r x 3) = 2 turns to Int(r x 8); otherwise a draw below 0.5 takes Dir + 1, else Dir - 1.
  const Turn turns[] = {{0.0, 0.2, 3}, {0.5, 0.7, 2}, {0.7, 0.0, 0}, {0.4, 0.5, 7}};
  for (const Turn& t : turns) {
    f.Draws({t.choose, t.side});
    f.Pass();
    EXPECT_EQ(m.Dir, t.want_dir);
    // Tick returns to 0, so the next pass tries a fresh step instead of animating one that never
    // began.
    EXPECT_EQ(m.Tick, 0);
    EXPECT_EQ(m.X, kHeroX + 4);
    EXPECT_EQ(f.game.map.Occupancy(kHeroX + 4, kHeroY), OccupancyCode::Monster(1));
  }
  f.Draws({0.99, 0.3});
  f.Pass();
  EXPECT_EQ(m.Dir, 2);  // Int(2.97) = 2: Int(0.3 x 8)
}

TEST(MonsterPass, AMonsterDoesNotStepOntoTheHero) {
  PassFixture f;
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 1, kHeroY, 2);
  m.State = ActionState::Move;
  // The hero's cell blocks the step: Int(0.0) = 0 chooses a side turn, and 0.0 is below 0.5, so 2
  // becomes 3.
  f.Draws({0.0, 0.0});
  f.Pass();
  EXPECT_EQ(m.X, kHeroX - 1);
  EXPECT_EQ(m.Dir, 3);
}

TEST(MonsterPass, WalkingOffsetsFramesAndTheEndOfTheStep) {
  PassFixture f;
  f.Kind(f.kind).StepSpeed = 3;
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5, 6);  // walks left
  m.State = ActionState::Move;
  f.Pass();
  EXPECT_EQ(m.X, kHeroX - 6);
  // X already names the new cell, one to the left, so a positive offset draws the sprite back
  // towards the old one. It shrinks to 0 as the step goes on.
  EXPECT_EQ(m.OffsetX, 48 - 6);
  EXPECT_EQ(m.OffsetY, 0);
  EXPECT_EQ(m.Sprite, 6 * 6 + 33);
  // Entry 0 is tick 1, checked above. The frame changes on every third tick (3, 6, 9, 12, 15) and
  // takes 6 off the offset, except that the change to frame 6 takes 12, from 18 to 6. The last 6
  // go when the step ends.
  const int want_offset[] = {42, 42, 36, 36, 36, 30, 30, 30, 24, 24, 24, 18, 18, 18, 6, 6};
  for (int tick = 2; tick <= 16; ++tick) {
    f.Pass();
    EXPECT_EQ(m.OffsetX, want_offset[tick - 1]) << tick;
    EXPECT_EQ(m.State, ActionState::Move) << tick;
  }
  EXPECT_EQ(m.Frame, 6);
  EXPECT_EQ(m.Sprite, 6 * 6 + 32 + 6);
  f.Pass();  // tick 17 = 3 x 6 - 1
  EXPECT_EQ(m.OffsetX, 0);
  // A finished step leads to Chase, whose next visit decides between following, attacking and
  // giving up.
  EXPECT_EQ(m.State, ActionState::Chase);
  EXPECT_EQ(m.Tick, 0);
  EXPECT_EQ(m.Frame, 1);
}

TEST(MonsterPass, AnimationPaceOfZeroCountsAsOne) {
  PassFixture f;
  // A pace of 0 could neither divide the tick into frames nor give a length that the tick can
  // reach. Taken as 1, a step or an attack lasts 1 x 6 - 1 = 5 ticks, which is why both loops run
  // five passes.
  f.Kind(f.kind).StepSpeed = 0;
  f.Kind(f.kind).DcSpeed = 0;
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5, 6);
  m.State = ActionState::Move;
  for (int i = 0; i < 5 && m.State == ActionState::Move; ++i) f.Pass();
  EXPECT_EQ(m.State, ActionState::Chase);
  EXPECT_EQ(m.OffsetX, 0);
  m.State = ActionState::Attack;
  m.Tick = 0;
  for (int i = 0; i < 5; ++i) f.Pass();
  EXPECT_EQ(m.State, ActionState::Pause);
}

TEST(MonsterPass, AMonsterKilledMidStepFinishesTheStepThenDies) {
  PassFixture f;
  f.Kind(f.kind).StepSpeed = 2;
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5, 6);
  m.State = ActionState::Move;
  f.Pass();
  // The code has already moved to the new cell and the offset is not yet 0, so dying now would
  // leave the body drawn between two cells. Death waits for the end of the step.
  m.Hp = 0;  // struck down during the step
  // High enough that the 20 gained does not raise the level, and below 99, where gains stop.
  f.game.hero.Level = 50;
  f.game.hero.Ex = 0;
  int passes = 0;
  // The limit of 50 passes keeps a step that never ends from hanging the test.
  while (m.State == ActionState::Move && passes < 50) {
    f.Pass();
    ++passes;
  }
  EXPECT_EQ(m.State, ActionState::Chase);
  EXPECT_EQ(m.X, kHeroX - 6);
  EXPECT_EQ(m.OffsetX, 0);
  // Nothing is paid while the step runs; the reward comes with the change to Die on the next pass.
  EXPECT_EQ(f.game.hero.Ex, 0);
  f.Pass();
  EXPECT_EQ(m.State, ActionState::Die);
  EXPECT_EQ(m.Tick, 1);
  EXPECT_EQ(f.game.hero.Ex, 20);
}

TEST(MonsterPass, ParalysisHoldsAllButAStepInProgress) {
  PassFixture f;
  realm::MonsterSlot& idle = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5);
  idle.ParalysisTicks = 3;
  realm::MonsterSlot& walker = f.AddMonster(2, f.kind, kHeroX - 5, kHeroY + 5, 6);
  walker.State = ActionState::Move;
  // The lines below set up by hand what the first tick of a step leaves behind: new X, moved code,
  // offset and frame. The code must be on the new cell, since the scan finds monsters by it.
  walker.Tick = 1;  // its step began last pass
  walker.X = kHeroX - 6;
  f.game.map.SetOccupancy(kHeroX - 5, kHeroY + 5, OccupancyCode::Free());
  f.game.map.SetOccupancy(kHeroX - 6, kHeroY + 5, OccupancyCode::Monster(2));
  walker.OffsetX = 42;
  walker.Frame = 1;
  walker.ParalysisTicks = 3;
  realm::MonsterSlot& starter = f.AddMonster(3, f.kind, kHeroX + 5, kHeroY + 5, 6);
  starter.State = ActionState::Move;  // its step begins on this tick: it is taken
  starter.ParalysisTicks = 3;
  f.Pass();  // the idle one takes no decision draw
  // A held monster still counts Tick and its paralysis down, but its frame and state stand still.
  EXPECT_EQ(idle.Tick, 1);
  EXPECT_EQ(idle.ParalysisTicks, 2);
  EXPECT_EQ(idle.Frame, 0);
  EXPECT_EQ(walker.Frame, 2);  // tick 2: the step goes on
  EXPECT_EQ(walker.OffsetX, 36);
  EXPECT_EQ(walker.ParalysisTicks, 2);
  EXPECT_EQ(starter.X, kHeroX + 4);
  EXPECT_EQ(starter.OffsetX, 48 - 6);
  EXPECT_EQ(starter.Frame, 1);
  EXPECT_EQ(starter.ParalysisTicks, 2);
  // Tick 1 is a decision tick for the idle monster, so a draw here would mean that paralysis had
  // not held it.
  EXPECT_EQ(f.DrawsMade(), 0);
}

// A monster whose pause ends in a walk and which the hero's blow then paralyses: the step
// it is about to take must be a whole step, never a drift out of its cell.
TEST(MonsterPass, AParalysedWalkerTakesAWholeStepAndIsHeldAfterIt) {
  struct Case {
    const char* what;
    int start_tick;  // before the visit that paralysis first meets
  };
  const Case cases[] = {{"step begins on this tick", 0}, {"step begun last tick", 1}};
  for (const Case& c : cases) {
    PassFixture f;
    realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY + 5, 2);  // facing right
    m.State = ActionState::Move;
    m.Tick = c.start_tick;
    // Builds the state that a first tick to the right leaves, so the two cases meet paralysis just
    // before and just after the cell changes.
    if (c.start_tick == 1) {  // the step already moved its code and its offset
      m.X = kHeroX - 4;
      f.game.map.SetOccupancy(kHeroX - 5, kHeroY + 5, OccupancyCode::Free());
      f.game.map.SetOccupancy(kHeroX - 4, kHeroY + 5, OccupancyCode::Monster(1));
      m.OffsetX = -42;
      m.Frame = 1;
      m.Sprite = 2 * 6 + 33;
    }
    // Forty ticks outlast the step, so the monster is still paralysed when it arrives and must be
    // held there.
    m.ParalysisTicks = 40;
    for (int pass = 0; pass < 20 && m.State == ActionState::Move; ++pass) {
      f.Pass();
      // Walking right, the offset climbs from -42 to 0. A value outside -48 to 0 would draw the
      // monster beyond the two cells of its step.
      EXPECT_GE(m.OffsetX, -48) << c.what;
      EXPECT_LE(m.OffsetX, 0) << c.what;
      EXPECT_GE(m.Sprite, 2 * 6 + 33) << c.what;  // walking frames only
      EXPECT_LE(m.Sprite, 2 * 6 + 38) << c.what;
    }
    EXPECT_EQ(m.State, ActionState::Chase) << c.what;
    EXPECT_EQ(m.X, kHeroX - 4) << c.what;
    EXPECT_EQ(m.OffsetX, 0) << c.what;
    EXPECT_EQ(f.game.map.Occupancy(kHeroX - 4, kHeroY + 5), OccupancyCode::Monster(1)) << c.what;
    const int x = m.X;
    const int tick = m.Tick;
    f.Pass();  // now held where it stands
    EXPECT_EQ(m.X, x) << c.what;
    // Tick goes on rising under paralysis, so the unchanged X and State, not a frozen counter,
    // show that it is held.
    EXPECT_EQ(m.Tick, tick + 1) << c.what;
    EXPECT_EQ(m.State, ActionState::Chase) << c.what;
  }
}

TEST(MonsterPass, ABoxedInWalkerAtZeroHpDiesInsteadOfTurningForEver) {
  PassFixture f;
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX + 4, kHeroY, 2);
  for (int d = 0; d < 8; ++d) {
    const realm::Step s = realm::DirectionStep(d);
    f.game.map.SetOccupancy(kHeroX + 4 + s.dx, kHeroY + s.dy, OccupancyCode::Blocked());
  }
  m.State = ActionState::Move;
  f.Pass();  // blocked: turns, Tick back to 0
  EXPECT_EQ(m.State, ActionState::Move);
  // A blocked walker stays in Move with Tick 0 and never completes a step. Waiting for the step to
  // end, as a monster in mid-step does, would keep it alive for good, so death is also taken
  // before a step begins.
  m.Hp = 0;
  f.Pass();
  EXPECT_EQ(m.State, ActionState::Die);
}

TEST(MonsterPass, SightTurnsAnIdleMonsterOnTicksOneAndTwenty) {
  struct Case {
    const char* what;
    int start_tick, dx, act_type, invisible;
    ActionState want;
  };
  // The monster stands 5 rows above the hero in each row of the table, so dx decides: 5 cells is
  // in sight and 6 is not. Start ticks 0 and 19 become the looking ticks 1 and 20; start tick 1
  // becomes 2, when it does not look.
  const Case cases[] = {
      // A melee monster that sees the hero chases at once: its first chase step starts a walk.
      {"melee in sight", 0, 5, 0, 0, ActionState::Move},
      {"ranged in sight", 0, -5, 3, 0, ActionState::Attack},
      {"tick 20", 19, 5, 0, 0, ActionState::Move},
      {"out of sight", 0, 6, 0, 0, ActionState::Stand},
      {"tick 2", 1, 5, 0, 0, ActionState::Stand},
      {"invisible hero", 0, 1, 0, 600, ActionState::Stand},
      {"invisible hero, tick 20", 19, 1, 0, 600, ActionState::Stand},
  };
  for (const Case& c : cases) {
    PassFixture f;
    f.Kind(f.kind).ActType = c.act_type;
    f.game.hero.InvisibleTime = c.invisible;
    realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX + c.dx, kHeroY - 5);
    m.Tick = c.start_tick;
    f.Draws({0.0});  // an idle decision of 0 changes nothing
    f.Pass();
    EXPECT_EQ(m.State, c.want) << c.what;
    if (c.want != ActionState::Stand) {
      // The time of sighting starts the forty-second limit of the chase.
      EXPECT_EQ(m.ChaseStart, static_cast<int32_t>(f.Now())) << c.what;
    }
  }
}

TEST(MonsterPass, IdleDecisionTurnsWalksOrWaits) {
  struct Case {
    double r;
    ActionState want_state;
    int want_dir;
  };
  // The second draw is used by the turns: 0.15 and 0.45 face Int(0.5 x 8) = 4. From 0.5 to 0.79
  // the monster walks the way it already faces, and 0.0 and 0.85 leave it as it was.
  const Case cases[] = {
      {0.0, ActionState::Stand, 1}, {0.15, ActionState::Stand, 4}, {0.45, ActionState::Stand, 4},
      {0.5, ActionState::Move, 1},  {0.79, ActionState::Move, 1},  {0.85, ActionState::Stand, 1},
  };
  for (const Case& c : cases) {
    PassFixture f;
    // The hero is 5 cells away and would be seen on this tick; without sight, the random decision
    // is what the test measures.
    f.Kind(f.kind).Eye = 0;
    realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5, 1);
    f.Draws({c.r, 0.5});
    f.Pass();
    EXPECT_EQ(m.State, c.want_state) << c.r;
    EXPECT_EQ(m.Dir, c.want_dir) << c.r;
    if (c.want_state == ActionState::Move) {  // walks up-right now
      // The step starts in the same visit as the decision. Up-right lies in a row already scanned,
      // so a repeat visit cannot be the cause.
      EXPECT_EQ(m.X, kHeroX - 4) << c.r;
    }
  }
}

TEST(MonsterPass, IdleAnimationAndItsCycle) {
  PassFixture f;
  f.Kind(f.kind).Eye = 0;
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5, 2);
  // One draw is enough: tick 1 takes the decision, and the rest of the cycle up to 42 animates
  // without another.
  f.Draws({0.0});
  f.Pass();
  EXPECT_EQ(m.Frame, 1);
  EXPECT_EQ(m.Sprite, 9);
  for (int t = 2; t <= 11; ++t) f.Pass();
  EXPECT_EQ(m.Frame, 2);
  EXPECT_EQ(m.Sprite, 10);
  for (int t = 12; t <= 43; ++t) f.Pass();
  EXPECT_EQ(m.Tick, 0);  // back to 0 after 42: a new decision at the next tick
}

TEST(MonsterPass, ChaseGivenUpAfterFortySecondsHealsAndEndsThePass) {
  struct Case {
    uint32_t chased_ms;
    int hero_hp;
    int hp, kind_hp;
    bool gives_up;
    int want_hp;
  };
  // The limit is strict: 40000 ms still chases and 40001 gives up. Giving up heals 100, so 10
  // becomes 110, or 50 where the kind allows no more. With the hero dead, 5 ms is enough.
  const Case cases[] = {
      {40001, 100, 10, 500, true, 110},
      {40001, 100, 10, 50, true, 50},  // capped at the kind's Hp
      {40000, 100, 10, 500, false, 10},
      {5, 0, 10, 500, true, 110},  // a dead hero is not chased
  };
  for (const Case& c : cases) {
    PassFixture f;
    f.Kind(f.kind).Hp = c.kind_hp;
    f.game.hero.HP = c.hero_hp;
    realm::MonsterSlot& chaser = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5);
    chaser.State = ActionState::Chase;
    chaser.Hp = c.hp;
    chaser.ChaseStart = static_cast<int32_t>(f.Now() - c.chased_ms);
    // This monster stands in a row scanned after the chaser's. Its Tick stays at 5 when the chaser
    // gives up, because that ends the whole pass for the monsters still to come.
    realm::MonsterSlot& later = f.AddMonster(2, f.kind, kHeroX + 5, kHeroY + 5);
    later.Tick = 5;
    f.Pass();
    EXPECT_EQ(chaser.State == ActionState::Stand, c.gives_up) << c.chased_ms;
    EXPECT_EQ(chaser.Hp, c.want_hp) << c.chased_ms;
    EXPECT_EQ(later.Tick, c.gives_up ? 5 : 6) << c.chased_ms;
  }
}

TEST(MonsterPass, ChaseGiveUpWorksAcrossTheClockWrap) {
  PassFixture f;
  // The clock stops at 0xFFFFFFFF - 100, stored in ChaseStart as -101. After 1000 ms more it reads
  // 899, and 899 - (-101) = 1000 is the true time chased. Comparing the two readings without a
  // wrapping subtraction would go wrong here.
  f.clock->Advance(0xFFFFFFFFu - f.Now() - 100);  // 100 ms before the tick count wraps
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5);
  m.State = ActionState::Chase;
  m.ChaseStart = static_cast<int32_t>(f.Now());
  f.clock->Advance(1000);
  f.Pass();
  EXPECT_EQ(m.State, ActionState::Move);  // still chasing: steps towards the hero
}

TEST(MonsterPass, ChaseApproachesAttacksWhenAdjacentAndRangedShootsFromAfar) {
  struct Case {
    const char* what;
    int dx, dy, act_type;
    ActionState want;
    int want_dir;
  };
  // A melee monster turns towards the hero by the signs of the distance: from (-4, -3) he lies
  // right and down, so 3. A ranged monster that sees him attacks without turning and keeps the 5
  // it started with; out of sight it turns and walks.
  const Case cases[] = {
      {"approach from up-left", -4, -3, 0, ActionState::Move, 3},
      {"approach from below", 0, 4, 0, ActionState::Move, 0},
      {"adjacent right", 1, 0, 0, ActionState::Attack, 6},
      {"adjacent below-left", -1, 1, 0, ActionState::Attack, 1},
      {"ranged in sight", 5, 0, 2, ActionState::Attack, 5},
      {"ranged out of sight", 6, 0, 2, ActionState::Move, 6},
  };
  for (const Case& c : cases) {
    PassFixture f;
    f.Kind(f.kind).ActType = c.act_type;
    realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX + c.dx, kHeroY + c.dy, 5);
    m.State = ActionState::Chase;
    m.ChaseStart = static_cast<int32_t>(f.Now());
    f.Pass();
    EXPECT_EQ(m.State, c.want) << c.what;
    EXPECT_EQ(m.Dir, c.want_dir) << c.what;
    // A ranged monster is handled again at once: its attack begins in the same pass.
    if (c.act_type != 0 && c.want == ActionState::Attack) {
      EXPECT_EQ(m.Frame, 1);
      EXPECT_EQ(m.Sprite, 5 * 6 + 81);
      EXPECT_EQ(f.game.combat.CellEffects[1].Type, 2);
    }
  }
}

TEST(MonsterPass, AMonsterOnTheHerosCellPicksARandomDirection) {
  PassFixture f;
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX, kHeroY, 0);
  m.State = ActionState::Chase;
  m.ChaseStart = static_cast<int32_t>(f.Now());
  // On the hero's cell both signs are 0 and give no direction, so one is drawn: Int(0.7 x 8) =
  // Int(5.6) = 5.
  f.Draws({0.7});
  f.Pass();
  EXPECT_EQ(m.State, ActionState::Move);
  EXPECT_EQ(m.Dir, 5);
}

TEST(MonsterPass, AttackLandsItsBlowAtFrameThreeThenPauses) {
  PassFixture f;
  f.Kind(f.kind).DcSpeed = 2;
  f.Kind(f.kind).Dc = f.Kind(f.kind).DcMax = 7;
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX + 1, kHeroY, 6);
  m.State = ActionState::Attack;
  // At pace 2 the blow falls on tick 2 x 3 = 6, so five passes bring the monster to frame 3 with
  // the hero still unhurt.
  for (int t = 1; t <= 5; ++t) f.Pass();
  EXPECT_EQ(f.game.hero.HP, 100);
  EXPECT_EQ(m.Frame, 3);
  // Queued just before the tick of the blow: dodge fails, both dice give their lowest, and poison
  // and paralysis are refused. The loss is 7.
  f.Draws({0.99, 0.0, 0.0, 0.99, 0.99});
  f.Pass();  // tick 6: frame 3, the blow
  EXPECT_EQ(f.game.hero.HP, 93);
  EXPECT_EQ(f.game.world.Action, ActionState::Hit);
  EXPECT_EQ(m.Frame, 4);
  EXPECT_EQ(m.Sprite, 6 * 6 + 84);
  for (int t = 7; t <= 10; ++t) f.Pass();
  EXPECT_EQ(m.State, ActionState::Attack);
  f.Pass();  // tick 11 = 2 x 6 - 1
  EXPECT_EQ(m.State, ActionState::Pause);
  // The end of an attack renews ChaseStart, so a monster that keeps fighting does not run into the
  // forty-second limit.
  EXPECT_EQ(m.ChaseStart, static_cast<int32_t>(f.Now()));
}

TEST(MonsterPass, PauseEndsInChaseOrAStep) {
  // 0.2 is the limit itself and returns to the chase; 0.19 is just below it and starts a walk.
  for (double r : {0.2, 0.19}) {
    PassFixture f;
    f.Kind(f.kind).DcSleep = 3;
    realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5);
    m.State = ActionState::Pause;
    // With DcSleep 3 the pause covers three full ticks, and the draw that ends it comes on the
    // fourth.
    for (int t = 1; t <= 3; ++t) f.Pass();
    EXPECT_EQ(m.State, ActionState::Pause);
    f.Draws({r});
    f.Pass();
    EXPECT_EQ(m.State, r >= 0.2 ? ActionState::Chase : ActionState::Move) << r;
    EXPECT_EQ(m.Tick, 0);
  }
}

TEST(MonsterPass, SpellHitInterruptsAndInvisibilityKeepsTheMonsterFlinching) {
  for (int invisible : {0, 100}) {
    PassFixture f;
    f.game.hero.InvisibleTime = invisible;
    realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5);
    m.State = ActionState::Pause;
    m.Tick = 4;
    // The flag asks for a flinch. The next visit clears it, breaks off the pause and starts Hit at
    // tick 1, so one spell hit causes one interruption.
    m.HitFlag = 1;
    f.Pass();
    EXPECT_EQ(m.State, ActionState::Hit);
    EXPECT_EQ(m.HitFlag, 0);
    EXPECT_EQ(m.Tick, 1);
    EXPECT_EQ(m.Sprite, 129);
    for (int t = 2; t <= 12; ++t) f.Pass();
    EXPECT_EQ(m.Tick, 0);
    // The flinch lasts 12 ticks. It then leads to Chase, but with the hero invisible it starts
    // over in Hit, since there is nobody to chase.
    EXPECT_EQ(m.State, invisible ? ActionState::Hit : ActionState::Chase) << invisible;
  }
}

TEST(MonsterPass, PoisonTintsAndBitesEverySixtyTicks) {
  PassFixture f;
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5);
  // Tick 3 is no decision tick for an idle monster, so the draws queued below go to the poison.
  m.Tick = 2;
  // 62 to 61 only tints; 61 to 60 reaches a multiple of 60 and bites.
  m.PoisonTicks = 62;
  f.Pass();
  EXPECT_EQ(m.PoisonTicks, 61);
  EXPECT_EQ(m.TintG, 255);
  EXPECT_EQ(m.TintR, 80);
  EXPECT_EQ(m.Hp, 50);
  // 0.5 is not below 0.2; 0.45 not below 0.4; 0.3 is: the loss is 3.
  f.Draws({0.5, 0.45, 0.3});
  f.Pass();
  EXPECT_EQ(m.PoisonTicks, 60);
  EXPECT_EQ(m.Hp, 47);
  EXPECT_EQ(f.Float(1).Text, "3");
  EXPECT_EQ(f.Float(1).R, 255);
  EXPECT_EQ(f.Float(1).B, 0);
  // The tint is worked out again on the next visit, so clearing the counter is enough to restore
  // the colour.
  m.PoisonTicks = 0;
  f.Pass();
  EXPECT_EQ(m.TintR, 200);  // back to the kind's colour
  EXPECT_EQ(m.TintB, 202);
}

TEST(MonsterPass, PoisonLossChain) {
  struct Case {
    std::vector<double> draws;
    int loss;
  };
  // Each draw that fails its limit adds 1 to the loss and leads to the next draw. The limits are
  // 0.2, 0.4, 0.4 and 0.5 for the first four; a fifth draw decides between 5 and 6, so no bite
  // takes more than five.
  const Case cases[] = {{{0.1}, 1},
                        {{0.2, 0.3}, 2},
                        {{0.2, 0.4, 0.39}, 3},
                        {{0.2, 0.4, 0.4, 0.49}, 4},
                        {{0.2, 0.4, 0.4, 0.5, 0.39}, 5},
                        {{0.9, 0.9, 0.9, 0.9, 0.9}, 6}};
  for (const Case& c : cases) {
    PassFixture f;
    realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5);
    m.Tick = 2;
    m.PoisonTicks = 61;
    for (double r : c.draws) f.random->Push(r);
    f.Pass();
    EXPECT_EQ(m.Hp, 50 - c.loss);
    EXPECT_EQ(f.DrawsLeft(), 0u);
  }
}

TEST(MonsterPass, BlizzardHurtsEveryTenTicksInsideItsArea) {
  struct Case {
    int dx, dy;
    bool hurt;
  };
  // The area is uneven: it holds offsets (-8, -8) and (7, 9), while 8 to the right, 9 to the left
  // and 9 up are already outside.
  const Case cases[] = {{-8, -8, true}, {7, 9, true}, {8, 0, false}, {-9, 0, false}, {0, -9, false}};
  for (const Case& c : cases) {
    PassFixture f;
    f.game.combat.BlizzardActive = true;
    f.game.hero.M[10] = "F42";
    realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX + c.dx, kHeroY + c.dy);
    // The first pass brings Tick to 9 and does nothing; the second brings it to 10, a multiple of
    // ten, and takes 10 HP.
    m.Tick = 8;
    f.Pass();
    EXPECT_EQ(m.Hp, 50);
    f.Pass();
    EXPECT_EQ(m.Hp, c.hurt ? 40 : 50) << c.dx << "," << c.dy;
  }
}

TEST(MonsterDeath, ExperienceStopsAtLevel99AndSpellTargetIsReleased) {
  struct Case {
    int level;
    int want_ex;
  };
  // 98 is the last level that still gains. 120 shows that the check is for 99 or more, not for 99
  // alone.
  const Case cases[] = {{10, 20}, {98, 20}, {99, 0}, {120, 0}};
  for (const Case& c : cases) {
    PassFixture f;
    f.game.hero.Level = c.level;
    f.game.hero.Ex = 0;
    realm::MonsterSlot& m = f.AddMonster(3, f.kind, kHeroX - 5, kHeroY - 5);
    m.Hp = 0;
    // Aims the hero's spell at the slot about to die. It must go back to 0, or the spell would
    // stay bound to a dead monster.
    f.game.hero_input.SpellTarget = 3;
    f.Pass();
    EXPECT_EQ(m.State, ActionState::Die);
    EXPECT_EQ(f.game.hero.Ex, c.want_ex) << c.level;
    EXPECT_EQ(f.game.hero_input.SpellTarget, 0);
  }
}

TEST(MonsterDeath, KillsRaiseLevelsAndStoryFlags) {
  PassFixture f;
  f.Kind(f.kind).Ex = 45;
  f.Kind(f.kind).Event = 12;
  f.game.hero.Level = 1;
  f.game.hero.Ex = 1;
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5);
  m.Hp = 0;
  f.Pass();
  EXPECT_EQ(f.game.hero.Level, 2);
  // 1 + 45 = 46 pays for one level; 10 is taken off and 36 carries over.
  EXPECT_EQ(f.game.hero.Ex, 36);
  // The kind's Event number is the index of the flag that its death sets.
  EXPECT_EQ(f.game.hero.EventFlags[12], 1);
  EXPECT_FALSE(f.game.world.Paused);  // only the two story texts hold the game
}

TEST(MonsterDeath, DyingAnimationDropsAtFrameFiveAndLeavesACorpse) {
  PassFixture f;
  f.Kind(f.kind).Hp = 170;  // no potions, no drop list: nothing drops
  realm::MonsterSlot& m = f.AddMonster(1, f.kind, kHeroX - 5, kHeroY - 5, 2);
  realm::MonsterKind blind = combattest::MeleeKind(50);
  // Without sight this monster stays idle beside the hero, so its Tick simply counts the passes
  // that reach it.
  blind.Eye = 0;
  realm::MonsterSlot& later = f.AddMonster(2, f.AddKind(blind), kHeroX + 5, kHeroY + 5);
  later.Tick = 2;
  m.Hp = 0;
  for (int t = 1; t <= 15; ++t) f.Pass();
  EXPECT_EQ(m.Frame, 4);
  EXPECT_EQ(later.Tick, 17);
  f.Pass();  // tick 16: frame 5, drops placed (none), the pass ends
  EXPECT_EQ(m.Frame, 5);
  // It counted 2 + 15 = 17 and is not reached in pass 16, because placing the drops ends the pass
  // early.
  EXPECT_EQ(later.Tick, 17);
  for (int t = 17; t <= 38; ++t) f.Pass();
  EXPECT_EQ(f.game.map.Occupancy(m.X, m.Y), OccupancyCode::Monster(1));
  f.Pass();  // tick 39
  // The body gives up its cell only now, at tick 39; until then others cannot walk through it. The
  // corpse goes into a grid of its own, which does not block.
  EXPECT_TRUE(f.game.map.Occupancy(m.X, m.Y).IsFree());
  EXPECT_EQ(f.game.map.CorpseGrid(m.X, m.Y), 1);
  EXPECT_EQ(m.Sprite, 2 * 10 + 138);
  const int tick = m.Tick;
  f.Pass();
  // The scan finds monsters by their occupancy code, so once that is gone the slot is not visited
  // and Tick stands still.
  EXPECT_EQ(m.Tick, tick);  // the scan no longer meets it
}

TEST(MonsterHelpers, StepOffsetAndDirectionBySigns) {
  struct Case {
    int dir, ox, oy;
  };
  // One call moves the offset by 6 across and 4 down in the direction faced, with a diagonal
  // taking both. The slot starts at offset 0, so the result is exactly one change.
  const Case cases[] = {{0, 0, -4}, {1, 6, -4}, {2, 6, 0}, {3, 6, 4}, {4, 0, 4}, {5, -6, 4}, {6, -6, 0}, {7, -6, -4}};
  for (const Case& c : cases) {
    realm::MonsterSlot m;
    m.Dir = c.dir;
    realm::StepOffset(m);
    EXPECT_EQ(m.OffsetX, c.ox);
    EXPECT_EQ(m.OffsetY, c.oy);
    const realm::Step s = realm::DirectionStep(c.dir);
    // The factors 3 and 5 make the distances uneven: the direction follows from the signs alone,
    // so (3, -5) is up-right (1) just as (1, -1) is.
    EXPECT_EQ(realm::DirectionBySigns(s.dx * 3, s.dy * 5), c.dir);
  }
  // -1 is no valid direction, so a caller has to catch it before using it for a step or a sprite.
  EXPECT_EQ(realm::DirectionBySigns(0, 0), -1);
}

}  // namespace
