#pragma once
// The full-screen switch (Alt+Enter, F11), remembered in its own file "\Display.cfg" beside the
// options file, whose format stays as it is.
namespace realm {

struct Game;

// Switches the window between a window and full screen (the picture keeps its aspect and the
// mouse is mapped back by the window service) and remembers the choice. Nothing without a
// window.
void ToggleFullScreen(Game& game);

// Puts the window into the remembered mode. A missing or unreadable file means a window.
void RestoreFullScreen(Game& game);

}  // namespace realm
