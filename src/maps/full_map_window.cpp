/*
 * Builds the backdrop form with its full-map view and switches between that view and the game
 * screen. Both forms can be visible at once; which one the player sees depends on their stacking
 * order, which opening and returning change together with the pause flag. The handlers set while
 * building lead mouse input to the functions below. Lookups go by control name and tolerate a
 * control that is not there.
 */
#include "maps/full_map_window.h"

#include <memory>

#include "core/control_names.h"
#include "core/game.h"
#include "core/window_size.h"
#include "platform/ui.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

// The game's own name in place of the caption the window carried elsewhere.
constexpr const char* kTitle = "realmgame 单机版";
constexpr const char* kFullMapButton = "全地图查看";
constexpr const char* kHint = "地图可以拖动，在图上点击右键地图复位，点击黑色区域返回游戏";

constexpr int kBoxLeft = 248, kBoxTop = 120, kBoxSize = 333;
// Counted from the box's corner, not the window's, since both lines are children of Picture1.
constexpr int kCrosshairAt = 168;
constexpr int kBarTop = 596, kBarHeight = 9;
constexpr platform::Color kBlue{0, 0, 255, 255};
constexpr platform::Color kYellow{255, 255, 0, 255};

Control* Named(Game& game, const char* name) { return game.ui().Find(std::string("Form3.") + name); }

void ShowCrosshair(Game& game, bool shown) {
  for (const char* name : {"Line1", "Line2"})
    if (Control* line = Named(game, name)) line->visible = shown;
}

// Where the pointer took hold of the map, in the map's own pixels; lives with the map's
// handlers, which are the only ones that use it.
struct DragHold {
  int x = 0, y = 0;
};

void OnMapMouseDown(Game& game, DragHold& hold, const platform::MouseArgs& m) {
  hold.x = m.x;
  hold.y = m.y;
  if (m.button == platform::MouseButton::Right) CentreFullMap(game);
}

// Positions are relative to the map, so the map's own corner is added back. With its left at 10, a
// hold at 40 and the pointer at 55, the new left is 25, and the pointer is over pixel 40 again.
void OnMapMouseMove(Game& game, const DragHold& hold, Control& map, const platform::MouseArgs& m) {
  if (!m.left_held) return;
  // The crosshair marks the hero's cell only while the map is centred, so a drag hides it until
  // CentreFullMap runs.
  ShowCrosshair(game, false);
  // The pointer keeps its hold on the same pixel of the map.
  map.Move(map.left + m.x - hold.x, map.top + m.y - hold.y);
}

}  // namespace

void BuildFullMapWindow(Game& game) {
  // A second call must not add the controls and handlers again.
  if (game.ui().Find("Form3") != nullptr) return;
  platform::Ui& ui = game.ui();
  Control& form = ui.AddForm("Form3", kTitle, 0, 0, kWindowWidth, kWindowHeight);
  form.back_colour = platform::kBlack;
  // The handlers keep a reference to `game`, so it must outlive the window's controls.
  form.on_mouse_down = [&game](const platform::MouseArgs&) { ReturnFromFullMap(game); };

  Control& title = ui.Add(form, ControlKind::Label, "L", 0, 0, 200, 16, kTitle);
  title.auto_size = true;
  Control& button = ui.Add(form, ControlKind::Label, std::string(kFullMapLabel), 662, 1, 137, 16, kFullMapButton);
  button.fore_colour = platform::Color{255, 255, 255, 255};
  button.back_colour = kBlue;
  button.border = true;
  button.align = platform::Align::Centre;
  button.visible = false;
  button.on_click = [&game] { OpenFullMap(game); };
  Control& hint = ui.Add(form, ControlKind::Label, "Label2", 239, 472, 400, 16, kHint);
  hint.auto_size = true;

  Control& box = ui.Add(form, ControlKind::Panel, "Picture1", kBoxLeft, kBoxTop, kBoxSize, kBoxSize);
  box.back_colour = platform::kBlack;
  box.border = true;
  box.on_click = [&game] { CentreFullMap(game); };
  // Has no size or picture until OpenFullMap copies them from the minimap.
  Control& map = ui.Add(box, ControlKind::Image, "MaxMap", 0, 0, 0, 0);
  map.stretch = true;
  // Shared by both handlers, so the move handler sees what the press stored; it is freed when the
  // last of them goes.
  auto hold = std::make_shared<DragHold>();
  map.on_mouse_down = [&game, hold](const platform::MouseArgs& m) { OnMapMouseDown(game, *hold, m); };
  map.on_mouse_move = [&game, hold, &map](const platform::MouseArgs& m) { OnMapMouseMove(game, *hold, map, m); };
  Control& across = ui.Add(box, ControlKind::Line, "Line1", 0, kCrosshairAt, kBoxSize, 0);
  Control& down = ui.Add(box, ControlKind::Line, "Line2", kCrosshairAt, 0, 0, kBoxSize);
  for (Control* line : {&across, &down}) {
    line->fore_colour = kYellow;
    line->visible = false;
  }

  Control& bar = ui.Add(form, ControlKind::Label, std::string(kExperienceBar), 0, kBarTop, 0, kBarHeight);
  bar.back_colour = kBlue;
}

Control* Backdrop(Game& game) {
  Control* form = game.ui().Find("Form3");
  // A form already visible keeps its place in the stack, so this call does not push an open full
  // map behind the game screen.
  if (form == nullptr || form->visible) return form;
  // The first touch opens it; the game screen comes in front of it.
  form->visible = true;
  if (Control* main = game.ui().Find(kMainForm)) game.ui().BringToFront(*main);
  return form;
}

bool FullMapShown(Game& game) {
  const std::vector<Control*>& forms = game.ui().Forms();
  bool past_game_screen = false;
  // The list is read from back to front. Main form then Form3 gives Form3's visibility; Form3 then
  // main form gives false, since Form3 is met before the flag is set.
  for (Control* f : forms) {
    if (f->Name() == kMainForm) past_game_screen = true;
    if (f->Name() == "Form3") return past_game_screen && f->visible;
  }
  return false;
}

void OpenFullMap(Game& game) {
  Control* form = Backdrop(game);
  if (form == nullptr) return;
  // Set only after the form is known to exist; otherwise the game would stand paused with no map
  // to return from.
  game.world.Paused = true;
  Control* map = Named(game, "MaxMap");
  Control* minimap = game.ui().Find(kMinimapImage);
  if (map != nullptr) {
    // Taken anew at each opening, so the view follows the current minimap. Without a minimap the
    // map is emptied to no picture and zero size.
    map->picture = minimap ? minimap->picture : platform::TextureId::None;
    map->Move(map->left, map->top, minimap ? minimap->width : 0, minimap ? minimap->height : 0);
  }
  // The Move above changes only the size; the position is set here.
  CentreFullMap(game);
  game.ui().BringToFront(*form);
}

// One cell counts as 5 pixels: ViewX 20 puts the map's left at 125 - 100 = 25, and ViewX 40 puts
// it at -75, partly outside the box.
void CentreFullMap(Game& game) {
  if (Control* map = Named(game, "MaxMap"))
    map->Move(kFullMapCentre - 5 * game.world.ViewX, kFullMapCentre - 5 * game.world.ViewY);
  ShowCrosshair(game, true);
}

void ReturnFromFullMap(Game& game) {
  // Only from the full map: a click beside the game screen in play leaves a pause (the system
  // panel, a story text) alone.
  if (!FullMapShown(game)) return;
  // Form3 stays visible and merely falls behind the main form, where it serves as the backdrop
  // again.
  game.world.Paused = false;
  if (Control* main = game.ui().Find(kMainForm)) game.ui().BringToFront(*main);
}

}  // namespace realm
