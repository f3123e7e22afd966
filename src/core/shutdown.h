#pragma once
// The one orderly way out of the game.

namespace realm {

struct Game;

// Thrown by Shutdown to unwind to the program's top (or a test) once everything is released;
// it stands for "the process ends here". Caught by main, by the scenario runner and by tests.
struct GameEnded {};

// Discards every texture and image surface, releases the drawing objects, gives the desktop
// its display mode back, ends the loop and throws GameEnded. Nothing is saved.
[[noreturn]] void Shutdown(Game& game);

}  // namespace realm
