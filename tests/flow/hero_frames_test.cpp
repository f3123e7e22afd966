// The hero's frames through each action: which picture shows on which tick, and when it ends.
#include "flow/movement_fixture.h"
#include "support/frame_trace.h"

namespace movement_test {
namespace {

using realm::ActionState;
using testsupport::FrameTrace;

TEST_F(MovementTest, EachActionShowsItsFramesOnItsTicksAndEndsOnTime) {
  struct Case {
    ActionState action;
    int first_tick;  // as the action's start leaves it
    int anim_step;   // left over from before
    FrameTrace want;
  };
  // Facing 3 throughout, so every block is entered past its first facing.
  const Case cases[] = {
      {ActionState::Stand, 1, 0, {{{1, 13}, {10, 14}, {20, 15}, {30, 16}}, 39}},
      {ActionState::Walk, 0, 0, {{{0, 51}, {4, 52}, {8, 53}, {12, 54}, {16, 55}, {20, 56}}, 23}},
      {ActionState::Run, 0, 0, {{{0, 99}, {3, 100}, {6, 101}, {9, 102}, {12, 103}, {15, 104}}, 17}},
      {ActionState::Cast, 1, 0, {{{1, 195}, {4, 196}, {8, 197}, {12, 198}, {16, 199}, {20, 200}}, 23}},
      // A blow lands on tick 0 while the standing count is still in AnimStep: that frame
      // shows for one tick before the hit's own first.
      {ActionState::Hit, 0, 2, {{{0, 236}, {1, 234}, {4, 235}, {8, 236}}, 9}},
      {ActionState::Die, 1, 0, {{{1, 261}, {4, 262}, {8, 263}, {12, 264}}, 15}},
  };
  for (const Case& c : cases) {
    realm::WorldState& w = world();
    w.ViewX = kViewX;
    w.ViewY = kViewY;
    w.ScrollX = w.ScrollY = 0;
    w.Facing = 3;
    w.Action = c.action;
    w.ActionTick = c.first_tick;
    w.AnimStep = c.anim_step;
    w.HeroFrame = 0;
    game().hero.HP = c.action == ActionState::Die ? 0 : 50;
    const FrameTrace got = testsupport::TraceFrames(
        60, [&] { return w.ActionTick; }, [&] { Passes(1); }, [&] { return w.HeroFrame; },
        [&] { return w.Action == c.action; });
    EXPECT_EQ(got.shown, c.want.shown) << ActionText(c.action);
    EXPECT_EQ(got.ended_on, c.want.ended_on) << ActionText(c.action);
  }
}

}  // namespace
}  // namespace movement_test
