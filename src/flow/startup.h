#pragma once
// From the opening of the main window to the main menu, and the menu's own event loop.

namespace realm {

struct Game;

// The start-up order: main window, render device, title screens, main-menu screen with the
// shared images, the character list; then the main menu runs until a game starts (which never
// comes back) or the program ends. Leaves only through GameEnded.
[[noreturn]] void RunGame(Game& game);

// Dispatches events and redraws the windows every 31 ms while no game runs.
[[noreturn]] void RunMenuLoop(Game& game);

}  // namespace realm
