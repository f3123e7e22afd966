#include "support/window_game.h"

#include <utility>

#include "support/pack_fixtures.h"

namespace testsupport {

namespace {
realm::Services MakeServices(const WindowGame& w) {
  realm::Services s;
  s.clock = w.clock;
  s.random = std::make_shared<platform::ScriptedRandom>();
  s.gfx = w.gfx;
  s.window = w.window;
  s.ui = w.ui;
  s.program_folder = w.folder.path();
  return s;
}
}  // namespace

WindowGame::WindowGame(platform::SdlDisplay display)
    : clock(std::make_shared<platform::ManualClock>(1000)),
      gfx(std::move(display.gfx)),
      window(std::move(display.window)),
      ui(std::make_shared<platform::Ui>(*window, *gfx, *clock)),
      game(MakeServices(*this)) {}

void ShowDrawingScene(WindowGame& w) {
  WriteDrawingWorld(w.folder.path());
  platform::Control& form = w.ui->AddForm("Form1", "", 39, 76, 722, 448);
  form.visible = true;
  w.ui->Add(form, platform::ControlKind::Panel, "GameScreen", 0, 0, 722, 450);
  SetUpDrawingScene(w.game);
}

}  // namespace testsupport
