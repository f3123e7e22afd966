/*
 * Builds the minimap panel with its picture, mark and toggle, and moves the panel between two
 * places when the toggle is clicked. Whether the box is tucked is not stored here but read back
 * from the panel's top edge. The picture starts at 0 x 0, with nothing loaded into it.
 */
#include "maps/minimap_box.h"

#include "core/control_names.h"
#include "core/game.h"
#include "platform/ui.h"
#include "saves/options_panel.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kBoxSize = 100;
constexpr int kMarkAt = 50, kMarkWidth = 4;
// 83 + 15 = 98 keeps the toggle inside the 100-pixel box, near its bottom edge.
constexpr int kToggleTop = 83, kToggleSize = 15;
constexpr const char* kTogglePicture = "\\date\\button\\btmap.dat";

}  // namespace

void BuildMinimapBox(Game& game) {
  if (game.ui().Find(kMinimapBox) != nullptr) return;
  platform::Ui& ui = game.ui();
  Control* form = ui.Find(kMainForm);
  if (form == nullptr) return;
  Control& box = ui.Add(*form, ControlKind::Panel, std::string(kMinimapBox), 0, 0, kBoxSize, kBoxSize);
  box.back_colour = platform::kBlack;
  box.visible = false;
  ui.Add(box, ControlKind::Image, std::string(kMinimapImage), 0, 0, 0, 0);
  Control& mark = ui.Add(box, ControlKind::Line, "Line1", kMarkAt, kMarkAt, 0, 0);
  mark.fore_colour = platform::Color{255, 0, 0, 255};
  mark.line_width = kMarkWidth;
  Control& toggle = ui.Add(box, ControlKind::Image, "Image1", 0, kToggleTop, kToggleSize, kToggleSize);
  toggle.stretch = true;
  toggle.border = true;
  toggle.tool_tip = "小地图";
  toggle.SetPicture(ui.LoadPicture(game.Path(kTogglePicture)), game.gfx());
  // The handler holds a reference, so game must outlive this control.
  toggle.on_click = [&game] { ToggleMinimapBox(game); };
  PlaceMinimapBox(game, game.options.ShowMinimap);
}

// A negative top means tucked, so the click asks for the shown place; otherwise it asks for the
// tucked one.
void ToggleMinimapBox(Game& game) {
  Control* box = game.ui().Find(kMinimapBox);
  if (box == nullptr) return;
  // The tucked place lies above the screen's top edge; only the toggle peeks out.
  PlaceMinimapBox(game, box->top < 0);
}

}  // namespace realm
