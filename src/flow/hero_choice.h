#pragma once
// What a standing hero starts this pass: pick-up, a WASD run, a controller move or action, a
// cast or a mouse move/attack.
namespace realm {

struct Game;

// The standing hero's choice: pick-up, WASD, the controller (which, when it starts something,
// ends the choice), then a cast (right button held, or no button) or a walk, run or attack
// (left button held alone).
void ChooseStandingAction(Game& game);

// A cast when 1500 ms have passed since the last one, the right button is held, a skill is
// chosen and the hero has magic: face the mouse, aim at its cell (or the monster below it),
// lock the target with the magic lock.
void StartCastFromMouse(Game& game);
// The same cast without the right button (the controller aims the mouse cell first); false
// when it cannot start.
bool StartCastAtMouse(Game& game);

// Left button: face the mouse and walk or run; a monster aimed at near the hero (or Shift
// held) starts an attack instead.
void StartMoveOrAttackFromMouse(Game& game);

// Starts the swing in place: the weapon gains a point of experience below 10000.
void StartHeroAttack(Game& game);

}  // namespace realm
