/*
 * Gives the drawing tests their shared steps: world files go into the scratch folder before the
 * scene setup that loads them, and pixels are compared without their alpha.
 */
#include "render_game.h"

#include "support/pack_fixtures.h"

namespace rendertest {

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
