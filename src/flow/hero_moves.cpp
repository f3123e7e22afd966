/*
 * Turns the mouse cell or the held keys into a facing and a walk or run, written to WorldState.
 * Facings count clockwise from 0 for up, so 2 is right, 4 down and 6 left. Facing and Action must
 * be set before StartChosenMove, because CheckBlocking looks along Facing and may weaken Action.
 */
#include "flow/hero_moves.h"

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

// The cell `steps` cells from the hero along his facing blocks him.
bool BlockedAhead(const Game& game, int steps) {
  const Step s = DirectionStep(game.world.Facing);
  const int x = HeroGridX(game.world) + steps * s.dx;
  const int y = HeroGridY(game.world) + steps * s.dy;
  return game.map.Occupancy(x, y).BlocksHero();
}

}  // namespace

void StartChosenMove(Game& game) {
  CheckBlocking(game);
  // Walk and run take their first view step only on tick 0; starting from the standing hero's tick
  // would scroll without that step.
  game.world.ActionTick = 0;
  game.world.AnimStep = 0;
}

int FacingFromHeld(bool up, bool down, bool left, bool right) {
  // The first matching line wins, so up beats down and left beats right.
  if (up && left) return 7;
  if (up && right) return 1;
  if (up) return 0;
  if (down && left) return 5;
  if (down && right) return 3;
  if (down) return 4;
  if (left) return 6;
  if (right) return 2;
  return -1;
}

// Cell (8, 2) first gives 1, then the b < 4 rule makes it 0. The flat left strip starts at column
// 5 but the right one at column 10, so (5, 8) gives 6 while (9, 8) stays 3.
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
  // With Shift held Action keeps its value, so a standing hero only turns and can attack on the
  // spot.
  if (!ShiftHeld(game)) {
    const bool near = a >= 6 && a <= 8 && b >= 6 && b <= 8;
    w.Action = near ? ActionState::Walk : ActionState::Run;
  }
  StartChosenMove(game);
}

void ChooseKeyMove(Game& game) {
  if (NpcDialogShown(game) || TypingIntoAField(game)) return;
  const KeyBindings& k = game.keys;
  const int f =
      FacingFromHeld(KeyHeld(game, k.KeyOf(KeyAction::WalkUp)), KeyHeld(game, k.KeyOf(KeyAction::WalkDown)),
                     KeyHeld(game, k.KeyOf(KeyAction::WalkLeft)), KeyHeld(game, k.KeyOf(KeyAction::WalkRight)));
  if (f < 0) return;
  game.world.Facing = f;
  game.world.Action = ActionState::Run;
  StartChosenMove(game);
}

void CheckBlocking(Game& game) {
  WorldState& w = game.world;
  if (w.Action == ActionState::Run) {
    if (BlockedAhead(game, 1))
      w.Action = ActionState::Stand;
    else if (BlockedAhead(game, 2))
      w.Action = ActionState::Walk;
  }
  // A run just cut to a walk passes this test, its first cell being free.
  if (w.Action == ActionState::Walk && BlockedAhead(game, 1)) w.Action = ActionState::Stand;
}

}  // namespace realm
