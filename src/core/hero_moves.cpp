/*
 * Turns mouse position or held keys into the hero's next facing and action. Both choosers first
 * give way to an open NPC dialog, then set Facing and Action in the world state, and finish in
 * StartChosenMove, which weakens the action if the way is blocked and restarts its animation.
 * Facings run clockwise from 0 (up) to 7 (up and left).
 */
#include "core/hero_moves.h"

#include "core/game.h"
#include "core/hero_controls.h"
#include "core/pass_controls.h"
#include "platform/ui.h"

namespace realm {
namespace {

bool NpcDialogShown(Game& game) {
  const platform::Control* panel = NpcDialogControl(game);
  return panel != nullptr && panel->visible;
}

void StartChosenMove(Game& game) {
  CheckBlocking(game);
  game.world.ActionTick = 0;
  game.world.AnimStep = 0;
}

// The cell `steps` cells from the hero along his facing blocks him.
bool BlockedAhead(const Game& game, int steps) {
  const Step s = DirectionStep(game.world.Facing);
  const int x = HeroGridX(game.world) + steps * s.dx;
  const int y = HeroGridY(game.world) + steps * s.dy;
  return game.map.Occupancy(x, y).BlocksHero();
}

}  // namespace

// The broad diagonal rules come first and the narrow straight ones then widen the axes. For
// example, (8, 4) gives 1, while (8, 3) first gets 1 and is then turned to 0 by the b < 4 rule.
int FacingTowardsScreenCell(int a, int b) {
  // The rules in order; a later one overrides an earlier one.
  int f = 0;
  if (a <= 6) {
    f = b <= 6 ? 7 : 0;
    if (b > 7) f = 5;
  }
  if (a > 7) {
    if (b <= 6) f = 1;
    if (b > 7) f = 3;
  }
  if (a == 7 && b < 7) f = 0;
  if (a >= 6 && a <= 8 && b < 4) f = 0;
  if (a == 7 && b > 7) f = 4;
  if (a >= 6 && a <= 8 && b > 10) f = 4;
  if (b == 7 && a < 7) f = 6;
  if (b >= 6 && b <= 8 && a <= 5) f = 6;
  if (b == 7 && a > 7) f = 2;
  if (b >= 6 && b <= 8 && a > 9) f = 2;
  return f;
}

void ChooseMouseMove(Game& game) {
  WorldState& w = game.world;
  if (NpcDialogShown(game)) return;
  const int a = w.MouseCol, b = w.MouseRow;
  if (a == kHeroCol && b == kHeroRow) return;
  w.Facing = FacingTowardsScreenCell(a, b);
  // With Shift held only the facing changes; the action already set is kept and still goes through
  // the blocking check.
  if (!ShiftHeld(game)) {
    const bool near = a >= 6 && a <= 8 && b >= 6 && b <= 8;
    w.Action = near ? ActionState::Walk : ActionState::Run;
  }
  StartChosenMove(game);
}

void ChooseKeyMove(Game& game) {
  using platform::Key;
  if (NpcDialogShown(game) || TypingIntoAField(game)) return;
  const bool up = KeyHeld(game, Key::W), left = KeyHeld(game, Key::A);
  const bool down = KeyHeld(game, Key::S), right = KeyHeld(game, Key::D);
  int f;
  // Up is tested before down and left before right, so opposite keys do not cancel: W with S gives
  // 0, and A with D gives 6.
  if (up && left) f = 7;
  else if (up && right) f = 1;
  else if (up) f = 0;
  else if (down && left) f = 5;
  else if (down && right) f = 3;
  else if (down) f = 4;
  else if (left) f = 6;
  else if (right) f = 2;
  else return;
  game.world.Facing = f;
  game.world.Action = ActionState::Run;
  StartChosenMove(game);
}

// Reads Facing and Action, so both must be set before the call. A run covers two cells: if the
// first is blocked the hero stands, if only the second is, he walks.
void CheckBlocking(Game& game) {
  WorldState& w = game.world;
  if (w.Action == ActionState::Run) {
    if (BlockedAhead(game, 1))
      w.Action = ActionState::Stand;
    else if (BlockedAhead(game, 2))
      w.Action = ActionState::Walk;
  }
  if (w.Action == ActionState::Walk && BlockedAhead(game, 1)) w.Action = ActionState::Stand;
}

}  // namespace realm
