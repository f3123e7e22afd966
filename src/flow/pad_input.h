#pragma once
// The game controller. In play the left stick (or the pad's arrows) walks and runs the hero in
// eight directions, A strikes or talks to what stands in front of him, X casts the chosen skill
// at the nearest monster in sight, the shoulder buttons step through the skills, B, Y and the
// stick buttons drink from belt slots 1 to 4, Start and Back open the system panel and the bag.
// While one of the game's panels is open the arrows (or flicks of the stick) move between its
// controls and A clicks the one pointed at.
#include "platform/window.h"

namespace platform {
class Control;
}

namespace realm {

struct Game;

// How far the stick must be pushed (of 32767) to walk, and to run.
inline constexpr int kPadWalkReach = 8000;
inline constexpr int kPadRunReach = 26000;

// Facing 0..7 for a stick position (+y down), -1 when it is pushed less than kPadWalkReach.
int PadStickFacing(platform::PadStickPosition stick);

// A standing hero's controller move: the stick walks (runs past kPadRunReach), the arrows
// run as the keys do; then CheckBlocking, counters to 0. Nothing without a push, while a panel
// has the controller or the NPC dialog is shown. True when a move was chosen.
bool ChoosePadMove(Game& game);

// A standing hero's controller action after the move: a strike (A pressed or held) at the
// monster in front (in place when there is none; a press talks to an NPC in front instead), or a
// cast (X pressed or held) at the nearest living monster in view (the cell in front without one).
void ChoosePadAction(Game& game);

// The panel that takes the controller's arrows and A now (the front-most open one), or null.
platform::Control* PadPanel(Game& game);

// A button pressed (`down`) or released between passes.
void OnPadButton(Game& game, platform::PadButton button, bool down);

// Routes the toolkit's controller buttons to OnPadButton.
void AttachPadInput(Game& game);

}  // namespace realm
