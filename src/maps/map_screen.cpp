#include "maps/map_screen.h"

#include "core/game.h"
#include "platform/gfx.h"
#include "render/texture_store.h"

namespace realm {

// The frame pictures, the minimap box and the side panel are controls of the window toolkit;
// until the game's forms are built these have nothing to hide or show.
void HideMapFrames(Game& game) { (void)game; }
void ShowMapFrames(Game& game) { (void)game; }
void HideSidePanel(Game& game) { (void)game; }
void DispatchPendingEvents(Game& game) { (void)game; }

void ShowLoadingScreen(Game& game) {
  if (!game.sys.gfx || !game.textures.DeviceStarted) return;
  platform::Gfx& gfx = game.gfx();
  const TextureStore& t = game.textures;
  gfx.SetTarget(t.Screen);
  gfx.Clear(platform::kBlack);
  gfx.CopyRect(t.MenuSmall, platform::RectXYWH(0, 0, 180, 40), t.Screen, 500, 400);
  gfx.CopyRect(t.MenuLarge, platform::RectXYWH(0, 0, 190, 190), t.Screen, 260, 120);
  gfx.Present();
}

// Routed here so the map loader does not depend on how boxes are shown; the toolkit's box
// takes over once the game's forms exist.
void ShowMapMessageBox(Game& game, std::string_view text) {
  (void)game;
  (void)text;
}

}  // namespace realm
