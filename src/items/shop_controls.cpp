/*
 * Supplies the common parts from which the service panels are put together, along with their
 * sounds and item tooltip. A panel is made first and returned hidden, then handed to the helpers
 * that add buttons, previews and labels as its children. Controls are found again later by name,
 * so the names given here are the link between building and updating.
 */
#include "items/shop_controls.h"

#include <utility>

#include "audio/sound.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "items/inventory.h"
#include "items/inventory_tooltip.h"
#include "platform/ui.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

// 4890 twips at 15 to the pixel, which gives 326.
constexpr int kTooltipTop = 4890 / 15;
constexpr int kPreviewSize = 36;
constexpr platform::Color kPanelBack{28, 22, 16, 255};
constexpr platform::Color kTitleColour{230, 200, 120, 255};
constexpr platform::Color kTextColour{240, 230, 210, 255};

}  // namespace

// The caller must test the result for nullptr before adding children, because the other helpers
// take the panel by reference.
Control* AddServicePanel(Game& game, std::string_view name, std::string_view title, int height) {
  platform::Ui& ui = game.ui();
  Control* form = ui.Find(kMainForm);
  if (form == nullptr) return nullptr;
  Control& panel = ui.Add(*form, ControlKind::Panel, std::string(name), kServicePanelLeft, kServicePanelTop,
                          kServicePanelWidth, height);
  panel.visible = false;
  panel.border = true;
  panel.back_colour = kPanelBack;
  // The caption's name is the panel's name plus "Title", which keeps it distinct for each panel.
  // It spans the full panel width so that centring it centres the text on the panel.
  Control& caption =
      ui.Add(panel, ControlKind::Label, std::string(name) + "Title", 0, 6, kServicePanelWidth, 18, std::string(title));
  caption.align = platform::Align::Centre;
  caption.fore_colour = kTitleColour;
  return &panel;
}

Control& AddServiceButton(Game& game, Control& panel, std::string_view name, std::string_view caption, int left,
                          int top, std::function<void(Game&)> action) {
  Control& button =
      game.ui().Add(panel, ControlKind::Button, std::string(name), left, top, 64, 22, std::string(caption));
  // The action is moved into the handler and lives as long as it does, while the game is held by
  // reference and must outlive the button.
  button.on_click = [&game, action = std::move(action)] { action(game); };
  return button;
}

Control& AddPreview(Game& game, Control& panel, std::string_view name, int left, int top) {
  Control& image = game.ui().Add(panel, ControlKind::Image, std::string(name), left, top, kPreviewSize, kPreviewSize);
  image.stretch = true;
  image.border = true;
  image.back_colour = platform::Color{20, 17, 14, 255};
  return image;
}

Control& AddServiceLabel(Game& game, Control& panel, std::string_view name, int left, int top, int width, int height,
                         std::string_view text) {
  Control& label =
      game.ui().Add(panel, ControlKind::Label, std::string(name), left, top, width, height, std::string(text));
  label.fore_colour = kTextColour;
  return label;
}

void PlayServiceKey(Game& game) { PlayServiceSound(game, "Sound\\按键1.wav"); }

// The sound option is tested here, so callers need no check of their own. A direct PlayWav call
// bypasses it.
void PlayServiceSound(Game& game, std::string_view file) {
  if (game.options.SoundOn) PlayWav(game, file);
}

std::string ItemIconPath(const ItemRecord& item) { return "\\Date\\Item\\" + std::to_string(item.Pic1) + ".bmp"; }

void ShowServiceTooltip(Game& game, const ItemRecord& item) {
  ShowControl(game, kSidePanel, true);
  ShowControl(game, kSkillPanel, false);
  // Has to run before the lookup below, which expects the tooltip panel to exist; if it still does
  // not, the function stops with the side panel already open.
  EnsureItemTooltip(game);
  platform::Ui& ui = game.ui();
  Control* panel = ui.Find(kItemInfoPanel);
  if (panel == nullptr) return;
  panel->top = kTooltipTop;
  SetControlText(game, platform::Ui::ArrayName(kItemInfoLineBase, 1), ItemNameLine(item));
  SetControlText(game, platform::Ui::ArrayName(kItemInfoLineBase, 2), ItemValuesLine(item));
  panel->visible = true;
  // Raised last so that the tooltip is not covered by controls it overlaps.
  ui.BringToFront(*panel);
}

// The range test comes first and short-circuits, so the slot number is used as an index only when
// it lies in the bag. A selection of 0 or a worn slot simply gives false.
bool HoldsBagItem(const Game& game, int slot) {
  return IsBagSlot(slot) && !game.hero.Items[static_cast<size_t>(slot)].IsEmpty();
}

}  // namespace realm
