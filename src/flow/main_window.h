#pragma once
// The main window `Form1`: the game screen `GameScreen`, the two window timers and the quit
// question on its close box.
#include "core/window_size.h"

namespace realm {

struct Game;

// Start-up step 1: creates and shows Form1 (722 x 448, no border, key preview on) with the
// picture box `GameScreen` and the timers `TimerFps` (1000 ms) and `TimerNPC` (400 ms), and
// routes the window's close request to the quit question. Needs the toolkit service.
void CreateMainWindow(Game& game);

}  // namespace realm
