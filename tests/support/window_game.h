#pragma once
// A Game in a real window: the drawing and window services of a display the caller opened
// (OpenSdlDisplay), a manual clock and a scripted random sequence, in a fresh temporary
// program folder that is removed at the end. For the window tests and the drawing benchmarks.
#include <memory>

#include "core/game.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "platform/window_sdl.h"
#include "support/scratch_folder.h"

namespace testsupport {

struct WindowGame {
  // Takes over the display's window and drawing; both must be open.
  explicit WindowGame(platform::SdlDisplay display);
  ScratchFolder folder;
  std::shared_ptr<platform::ManualClock> clock;
  std::shared_ptr<platform::Gfx> gfx;
  std::shared_ptr<platform::Window> window;
  std::shared_ptr<platform::Ui> ui;
  realm::Game game;
};

// Writes the drawing world into the game's folder, adds the game screen (Form1 at (39, 76)
// with its GameScreen panel), shown, and sets up the drawing scene (SetUpDrawingScene).
void ShowDrawingScene(WindowGame& w);

}  // namespace testsupport
