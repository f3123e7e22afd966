#pragma once
// Choosing the hero's next move from the mouse or the WASD keys, and refusing blocked ones.
namespace realm {

struct Game;

// The hero stands on screen cell (7, 7).
inline constexpr int kHeroCol = 7;
inline constexpr int kHeroRow = 7;

// Facing for four held directions as the WASD keys give it (up beats down, left beats right);
// -1 with none held.
int FacingFromHeld(bool up, bool down, bool left, bool right);

// A move was chosen: CheckBlocking, then the action's counters from 0.
void StartChosenMove(Game& game);

// Facing towards screen cell (col, row) as the mouse rules give it.
int FacingTowardsScreenCell(int col, int row);

// The left button is held: face the mouse cell and walk (inside the 3 x 3 block around the
// hero) or run (outside it) unless Shift is held; then CheckBlocking, counters to 0. Nothing
// while the NPC dialog is shown or the mouse is on the hero's own cell.
void ChooseMouseMove(Game& game);

// The walking keys (W, A, S, D unless the player bound others) held now give the facing and a
// run; then CheckBlocking, counters to 0. Nothing with no key held or while the NPC dialog is
// shown.
void ChooseKeyMove(Game& game);

// A run with its first cell blocked becomes a stand, with its second cell blocked a walk; a
// walk with its cell blocked becomes a stand. Cells are blocked by "1" or a monster.
void CheckBlocking(Game& game);

}  // namespace realm
