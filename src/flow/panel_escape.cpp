#include "flow/panel_escape.h"

#include <string_view>
#include <vector>

#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "gm/cheat_panel.h"
#include "items/inventory_panel.h"
#include "items/npc_services.h"
#include "maps/full_map_window.h"
#include "platform/ui.h"
#include "saves/key_bindings_panel.h"
#include "saves/system_panel.h"

namespace realm {
namespace {

// A panel a player closes, with the panels that close together with it.
struct ClosablePanel {
  std::vector<std::string_view> names;
  void (*close)(Game&);
};

const std::vector<ClosablePanel>& ClosablePanels() {
  static const std::vector<ClosablePanel> panels = {
      {{kSystemPanel}, OnResume},
      {{kKeyBindingsPanel}, CloseKeyBindingsPanel},
      {{kNpcDialog, kShopPanel, kSellPanel, kBankPanel, kForgePanel}, ClosePanels},
      {{kCheatPanel}, ToggleCheatPanel},
      {{kSidePanel}, CloseSidePanel},
  };
  return panels;
}

// How far in front `control` lies among Form1's children (higher is nearer the player); -1
// when it is not one of them.
int DepthOnForm(const platform::Control& form, std::string_view control) {
  const std::vector<platform::Control*>& children = form.Children();
  for (size_t i = 0; i < children.size(); ++i)
    if (children[i]->Name() == control) return static_cast<int>(i);
  return -1;
}

}  // namespace

bool CloseTopmostPanel(Game& game) {
  // The full map covers the whole window.
  if (FullMapShown(game)) {
    ReturnFromFullMap(game);
    return true;
  }
  const platform::Control* form = game.ui().Find(kMainForm);
  if (form == nullptr) return false;
  const ClosablePanel* front = nullptr;
  int front_depth = -1;
  for (const ClosablePanel& panel : ClosablePanels())
    for (std::string_view name : panel.names) {
      const int depth = ControlShown(game, name) ? DepthOnForm(*form, name) : -1;
      if (depth > front_depth) {
        front = &panel;
        front_depth = depth;
      }
    }
  if (front == nullptr) return false;
  front->close(game);
  return true;
}

}  // namespace realm
