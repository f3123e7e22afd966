#pragma once
// The one orderly way out of the game.
namespace realm {

struct Game;

// Discards every texture and image surface of the texture store and ends the main loop
// (`Running` cleared, `ShutdownRequested` set); nothing is saved. Safe to call more than once.
void Shutdown(Game& game);

}  // namespace realm
