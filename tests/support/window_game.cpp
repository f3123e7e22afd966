/*
 * Wires a Game to real drawing and window services and a hand-driven clock, and can lay out a form
 * and panel for the drawing tests.
 */
#include "support/window_game.h"

#include <utility>

#include "support/pack_fixtures.h"

namespace testsupport {

// Members are initialised in declaration order, so game must stay last: it receives the folder's
// path and the shared services made before it.
WindowGame::WindowGame(platform::SdlDisplay display)
    : clock(std::make_shared<platform::ManualClock>(1000)),
      gfx(std::move(display.gfx)),
      window(std::move(display.window)),
      ui(std::make_shared<platform::Ui>(*window, *gfx, *clock)),
      game(realm::Services{.clock = clock,
                           .random = std::make_shared<platform::ScriptedRandom>(),
                           .gfx = gfx,
                           .window = window,
                           .ui = ui,
                           .audio = nullptr,
                           .net = nullptr,
                           .program_folder = folder.path()}) {}

void ShowDrawingScene(WindowGame& w) {
  WriteDrawingWorld(w.folder.path());
  platform::Control& form = w.ui->AddForm("Form1", "", 39, 76, 722, 448);
  form.visible = true;
  w.ui->Add(form, platform::ControlKind::Panel, "GameScreen", 0, 0, 722, 450);
  SetUpDrawingScene(w.game);
}

}  // namespace testsupport
