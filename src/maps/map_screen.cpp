#include "maps/map_screen.h"

#include "core/control_names.h"
#include "core/game.h"
#include "core/events.h"
#include "platform/gfx.h"
#include "platform/ui.h"
#include "render/render_device.h"
#include "core/texture_store.h"

namespace realm {

namespace {
// Where each frame picture sits on Form1 and the picture it shows: thin strips along the top
// and the sides of the 722 x 448 game screen, and below it the bottom bar with a trim above
// it, so the bar covers none of the scene. The minimap box (614, 8, 100 x 100) fits inside.
struct FramePicture {
  std::string_view name;
  int left, top, width, height;
  const char* picture;
};
constexpr FramePicture kFramePictures[] = {
    {"PbkUp", 0, 0, 722, 6, "\\date\\button\\bkup.dat"},
    {"PbkLeft", 0, 6, 6, 442, "\\date\\button\\bkleft.dat"},
    {"PbkRight", 716, 6, 6, 442, "\\date\\button\\bkright.dat"},
    {"PbkDown2", 0, 448, 722, 8, "\\date\\button\\bkdown2.dat"},
    {kBottomBar, 0, 456, 722, 48, "\\date\\button\\bkdown1.dat"},
};
// Shown under a picture that is missing.
constexpr platform::Color kFrameColour{34, 28, 22, 255};

// Shows or hides a control of the game's forms; nothing when the forms are not built.
void SetVisible(Game& game, std::string_view name, bool visible) {
  if (platform::Control* c = game.ui().Find(name)) c->visible = visible;
}
}  // namespace

void BuildFramePictures(Game& game) {
  platform::Ui& ui = game.ui();
  platform::Control* form = ui.Find(kMainForm);
  if (form == nullptr) return;
  for (const FramePicture& f : kFramePictures) {
    // The form reaches down over the bar below the game screen.
    if (f.top + f.height > form->height) form->Move(form->left, form->top, form->width, f.top + f.height);
    if (ui.Find(f.name) != nullptr) continue;
    platform::Control& c =
        ui.Add(*form, platform::ControlKind::Panel, std::string(f.name), f.left, f.top, f.width, f.height);
    c.back_colour = kFrameColour;
    c.visible = false;
    c.picture = ui.LoadPicture(game.Path(f.picture));
  }
}

platform::Control* BottomBar(Game& game) {
  BuildFramePictures(game);
  return game.ui().Find(kBottomBar);
}

void ShowFramePictures(Game& game, bool visible) {
  for (const FramePicture& f : kFramePictures) SetVisible(game, f.name, visible);
  SetVisible(game, kMinimapBox, visible);
}

void HideMapFrames(Game& game) {
  ShowFramePictures(game, false);
  SetVisible(game, kSidePanel, false);
}

void ShowMapFrames(Game& game) { ShowFramePictures(game, true); }

void HideSidePanel(Game& game) { SetVisible(game, kSidePanel, false); }

void DispatchPendingEvents(Game& game) { DispatchEvents(game); }

void ShowLoadingScreen(Game& game) {
  if (!game.textures.DeviceStarted) return;
  platform::Gfx& gfx = game.gfx();
  const TextureStore& t = game.textures;
  TargetGameScreen(game);
  gfx.Clear(platform::kBlack);
  gfx.CopyRect(t.MenuSmall, platform::RectXYWH(0, 0, 180, 40), t.Screen, 500, 400);
  gfx.CopyRect(t.MenuLarge, platform::RectXYWH(0, 0, 190, 190), t.Screen, 260, 120);
  PresentGameScreen(game);
}

void ShowMapMessageBox(Game& game, std::string_view text) { game.ui().MsgBox(text); }

}  // namespace realm
