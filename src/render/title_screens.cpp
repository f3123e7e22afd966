#include "render/title_screens.h"

#include <cstdint>

#include "core/game.h"
#include "core/events.h"
#include "platform/clock.h"
#include "render/draw_sprites.h"
#include "render/render_device.h"
#include "render/texture_loading.h"

namespace realm {

namespace {

constexpr int kFadeSteps = 256;

// Sleeps until step `step` of a fade that began at `start` is due, so a fade takes kFadeMs
// whatever the device's speed.
void PaceFade(Game& game, uint32_t start, int step) {
  const uint32_t due = start + static_cast<uint32_t>((step + 1) * kFadeMs / kFadeSteps);
  const int32_t wait = static_cast<int32_t>(due - game.clock().TickCount());
  if (wait > 0) game.clock().Sleep(static_cast<uint32_t>(wait));
}

void Fade(Game& game, platform::TextureId picture, int x, int y, bool in) {
  const uint32_t start = game.clock().TickCount();
  for (int step = 0; step < kFadeSteps; ++step) {
    const int i = in ? step : kFadeSteps - 1 - step;
    game.gfx().BeginFrame();
    TargetGameScreen(game);
    game.gfx().Clear(Opaque(i, i, i));
    DrawTexture(game, picture, static_cast<float>(x), static_cast<float>(y), Opaque(i, i, i));
    PresentGameScreen(game);
    PaceFade(game, start, step);
  }
}

// The wait is shared by both titles and begins before the first fade-in: a tap made while a
// picture fades is not lost, and a quick second tap passes the second title.
void ShowTitle(Game& game, KeyWait& wait, platform::TextureId picture, int x, int y) {
  Fade(game, picture, x, y, true);
  DispatchEvents(game);
  WaitForKey(game, wait);
  Fade(game, picture, x, y, false);
}

}  // namespace

void ShowTitleScreens(Game& game) {
  const platform::TextureId first = LoadPackedTexture(game, "\\date\\Game", 5);
  const platform::TextureId second = LoadPackedTexture(game, "\\date\\Game", 6);
  DispatchEvents(game);
  KeyWait wait = StartKeyWait(game);
  ShowTitle(game, wait, first, 180, 170);
  if (!game.world.ShutdownRequested) ShowTitle(game, wait, second, 150, 120);
  game.gfx().ReleaseTexture(first);
  game.gfx().ReleaseTexture(second);
}

}  // namespace realm
