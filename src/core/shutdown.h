#pragma once
// The one orderly way out of the game.

namespace realm {

struct Game;

// Discards every texture and image surface, releases the drawing objects, gives the desktop
// its display mode back and marks the program as ending (`Running` off, `ShutdownRequested`
// on); the toolkit stops dispatching and its modal boxes give their refusal. Returns: the
// caller returns too, and every loop and wait above it ends at its next check of the state.
// Nothing is saved.
void Shutdown(Game& game);

}  // namespace realm
