#pragma once
// From the opening of the main window to the main menu, and the one loop on top of the program.
#include <cstdint>

namespace realm {

struct Game;

// The start-up order: main window, render device, title screens, main-menu screen with the
// shared images, the character list; then the top loop. Returns once the program is ending
// (Shutdown has released everything by then).
void RunGame(Game& game);

// The loop on top: menu turns until a start is asked for (`StartRequested`), then the game
// start it asks for and the game's turns, until the program is ending. Every wait and modal
// box below it returns to it; nothing else loops on the program's behalf.
void RunTopLoop(Game& game);

// One turn while no game runs: dispatches events, then redraws the windows and sleeps to the
// 31 ms pace unless a handler asked for a start or the end.
void MenuTurn(Game& game);

}  // namespace realm
