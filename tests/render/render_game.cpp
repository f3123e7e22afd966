#include "render_game.h"

#include "support/pack_fixtures.h"

namespace rendertest {

namespace {

realm::Services MakeServices(RenderGame& r) {
  realm::Services s;
  s.clock = r.clock;
  s.random = r.random;
  s.gfx = r.gfx;
  s.window = r.window;
  s.ui = r.ui;
  s.program_folder = r.folder.path();
  return s;
}

}  // namespace

RenderGame::RenderGame()
    : clock(std::make_shared<platform::ManualClock>(1000)),
      random(std::make_shared<platform::ScriptedRandom>()),
      gfx(std::make_shared<platform::NullGfx>()),
      window(std::make_shared<platform::HeadlessWindow>()),
      ui(std::make_shared<platform::Ui>(*window, *gfx, *clock)),
      game(MakeServices(*this)) {}

platform::Image RenderGame::Screen() {
  platform::Image image;
  gfx->ReadPixels(game.textures.Screen, image);
  return image;
}

void SetUpDrawingScene(RenderGame& r) {
  testsupport::WriteDrawingWorld(r.folder.path());
  testsupport::SetUpDrawingScene(r.game);
}

void PlaceMonster(realm::Game& game, int slot, int x, int y) { testsupport::PlaceMonster(game, slot, x, y); }

bool SameColour(const platform::Color& pixel, int r, int g, int b) {
  return pixel.r == r && pixel.g == g && pixel.b == b;
}

}  // namespace rendertest
