#include "maps/map_screen.h"

#include "core/game.h"
#include "platform/gfx.h"

namespace realm {

namespace {
// The game screen's place in the 800 x 600 window.
constexpr int kScreenLeft = 39;
constexpr int kScreenTop = 76;
constexpr int kScreenWidth = 720;
constexpr int kScreenHeight = 448;
}  // namespace

// The frame pictures, the minimap box and the side panel are controls of the window toolkit;
// until the game's forms are built these have nothing to hide or show.
void HideMapFrames(Game& game) { (void)game; }
void ShowMapFrames(Game& game) { (void)game; }
void HideSidePanel(Game& game) { (void)game; }
void DispatchPendingEvents(Game& game) { (void)game; }

void ShowLoadingScreen(Game& game) {
  if (!game.sys.gfx) return;
  platform::Gfx& gfx = game.gfx();
  gfx.SetTarget(platform::kWindow);
  gfx.FillRect(platform::RectXYWH(kScreenLeft, kScreenTop, kScreenWidth, kScreenHeight),
               platform::kBlack);
  // The two menu pictures (180 x 40 at (500, 400), 190 x 190 at (260, 120) of the game
  // screen) come from the texture store once the main-menu screen loads them.
  gfx.Present();
}

// Routed here so the map loader does not depend on how boxes are shown; the toolkit's box
// takes over once the game's forms exist.
void ShowMapMessageBox(Game& game, std::string_view text) {
  (void)game;
  (void)text;
}

}  // namespace realm
