#pragma once
// Esc in play: the topmost open panel or dialog closes before the quit question is asked.

namespace realm {

struct Game;

// Closes the frontmost of the open panels that a player can close (the full map, the system
// panel, the NPC dialog with its service panels, the game-master panel, the side panel) the
// way its own close control does. False, and nothing changed, when none is open.
bool CloseTopmostPanel(Game& game);

}  // namespace realm
