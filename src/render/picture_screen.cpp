/*
 * Makes surfaces from packed pictures and shows one alone on the game screen.
 */
#include "render/picture_screen.h"

#include "core/game.h"
#include "platform/ui.h"
#include "render/render_device.h"
#include "render/texture_loading.h"

namespace realm {

// The surface is only read here, so the caller keeps it and can show it again.
void ShowPicture(Game& game, platform::SurfaceId picture, int x, int y) {
  platform::Gfx& gfx = game.gfx();
  gfx.BeginFrame();
  TargetGameScreen(game);
  gfx.Clear(platform::kBlack);
  if (picture != platform::SurfaceId::None) {
    const platform::Size size = gfx.SurfaceSize(picture);
    gfx.CopyRect(picture, platform::Rect{0, 0, size.width, size.height}, game.textures.Screen, x, y);
  }
  // Presenting stays outside the test, so without a picture the cleared screen still replaces what
  // was shown before.
  PresentGameScreen(game);
}

platform::SurfaceId LoadGamePicture(Game& game, int record, int w, int h) {
  const platform::SurfaceId surface = game.gfx().CreateSurface(w, h);
  LoadPackedSurface(game, surface, "\\date\\Game", record);
  return surface;
}

}  // namespace realm
