// The monsters' and the spirit's frames through each state: which picture shows on which
// tick, and when the state ends.
#include <gtest/gtest.h>

#include "combat/monsters.h"
#include "combat/spirit.h"
#include "combat_fixture.h"
#include "support/frame_trace.h"

namespace {

using combattest::BareGame;
using combattest::kHeroX;
using combattest::kHeroY;
using realm::ActionState;
using realm::OccupancyCode;
using realm::SpiritAction;
using testsupport::FrameTrace;

TEST(MonsterFrames, EachStateShowsItsFramesOnItsTicksAndEndsOnTime) {
  struct Case {
    ActionState state;
    FrameTrace want;
  };
  // Facing 7, out of the hero's sight; walking at 3 ticks a frame, attacking at 2, pausing 25.
  const Case cases[] = {
      {ActionState::Stand, {{{1, 29}, {11, 30}, {22, 31}, {33, 32}}, 43}},
      {ActionState::Move, {{{1, 75}, {3, 76}, {6, 77}, {9, 78}, {12, 79}, {15, 80}}, 17}},
      {ActionState::Attack, {{{1, 123}, {2, 124}, {4, 125}, {6, 126}, {8, 127}, {10, 128}}, 11}},
      {ActionState::Pause, {{{1, 29}, {11, 30}, {22, 31}}, 26}},
      // The frame that moves on with the end tick shows on it.
      {ActionState::Hit, {{{1, 199}, {4, 200}, {8, 201}, {12, 202}}, 12}},
      // Ends when the dead monster leaves its cell to its corpse.
      {ActionState::Die,
       {{{1, 199}, {4, 200}, {8, 201}, {12, 202}, {16, 203}, {20, 204}, {24, 205}, {28, 206}, {32, 207}, {36, 208}},
        39}},
  };
  for (const Case& c : cases) {
    BareGame f;
    realm::MonsterKind kind = combattest::MeleeKind();
    kind.StepSpeed = 3;
    kind.DcSleep = 25;
    const int k = f.AddKind(kind);
    realm::MonsterSlot& m = f.AddMonster(1, k, kHeroX + 7, kHeroY, 7);
    m.State = c.state;
    if (c.state == ActionState::Die) m.Hp = 0;
    const FrameTrace got = testsupport::TraceFrames(
        60, [&] { return m.Tick + 1; }, [&] { realm::TickMonsters(f.game); }, [&] { return m.Sprite; },
        [&] { return m.State == c.state && f.game.map.Occupancy(m.X, m.Y) == OccupancyCode::Monster(1); });
    EXPECT_EQ(got.shown, c.want.shown) << ActionText(c.state);
    EXPECT_EQ(got.ended_on, c.want.ended_on) << ActionText(c.state);
  }
}

TEST(SpiritFrames, EachStateShowsItsFramesOnItsTicksAndEndsOnTime) {
  struct Case {
    SpiritAction state;
    FrameTrace want;
  };
  // Facing 3, beside the hero, with nothing drawn that would make it fly or cast.
  const Case cases[] = {
      {SpiritAction::Idle, {{{1, 13}, {11, 14}, {22, 15}, {33, 16}}, 43}},
      {SpiritAction::Fly, {{{1, 51}, {2, 52}, {4, 53}, {6, 54}, {8, 55}, {10, 56}}, 11}},
      {SpiritAction::Cast, {{{1, 99}, {5, 100}, {10, 101}, {15, 102}, {20, 103}, {25, 104}}, 29}},
  };
  for (const Case& c : cases) {
    BareGame f;
    realm::CombatState& s = f.game.combat;
    s.SpiritLevel = 1;
    s.SpiritX = kHeroX;
    s.SpiritY = kHeroY - 1;
    s.SpiritDir = 3;
    s.SpiritState = c.state;
    const FrameTrace got = testsupport::TraceFrames(
        60, [&] { return s.SpiritTick + 1; }, [&] { realm::TickSpirit(f.game); }, [&] { return s.SpiritSprite; },
        [&] { return s.SpiritState == c.state; });
    EXPECT_EQ(got.shown, c.want.shown) << static_cast<int>(c.state);
    EXPECT_EQ(got.ended_on, c.want.ended_on) << static_cast<int>(c.state);
  }
}

}  // namespace
