#include "maps/map_screen.h"

#include "core/game.h"
#include "core/main_loop.h"
#include "platform/gfx.h"
#include "platform/ui.h"
#include "render/render_device.h"
#include "render/texture_store.h"

namespace realm {

namespace {
// The pictures framing the game screen, then the minimap box.
constexpr const char* kFrames[] = {"PbkUp", "PbkLeft", "PbkRight", "PBkDown1", "PbkDown2",
                                   "Pminimap"};

// Shows or hides a control of the game's forms; nothing when the forms are not built.
void SetVisible(Game& game, const char* name, bool visible) {
  if (!game.sys.ui) return;
  if (platform::Control* c = game.ui().Find(name)) c->visible = visible;
}
}  // namespace

void HideMapFrames(Game& game) {
  for (const char* name : kFrames) SetVisible(game, name, false);
  SetVisible(game, "Psys2", false);
}

void ShowMapFrames(Game& game) {
  for (const char* name : kFrames) SetVisible(game, name, true);
}

void HideSidePanel(Game& game) { SetVisible(game, "Psys2", false); }

void DispatchPendingEvents(Game& game) { DispatchEvents(game); }

void ShowLoadingScreen(Game& game) {
  if (!game.sys.gfx || !game.textures.DeviceStarted) return;
  platform::Gfx& gfx = game.gfx();
  const TextureStore& t = game.textures;
  TargetGameScreen(game);
  gfx.Clear(platform::kBlack);
  gfx.CopyRect(t.MenuSmall, platform::RectXYWH(0, 0, 180, 40), t.Screen, 500, 400);
  gfx.CopyRect(t.MenuLarge, platform::RectXYWH(0, 0, 190, 190), t.Screen, 260, 120);
  PresentGameScreen(game);
}

void ShowMapMessageBox(Game& game, std::string_view text) {
  if (game.sys.ui) game.ui().MsgBox(text);
}

}  // namespace realm
