#include "flow/hero_input.h"

#include <optional>
#include <string>

#include "items/ground_items.h"
#include "core/cell_size.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "flow/keyboard.h"
#include "flow/pad_input.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "script/npc_dialog.h"
#include "script/npc_talk.h"

namespace realm {
namespace {

bool MapLoaded(const Game& game) { return game.map.SubMapWidth[1] > 0; }

void SetMouseCell(WorldState& w, int x, int y) {
  w.MouseCol = x / kCellWidth;
  w.MouseRow = y / kCellHeight;
}

void ShowTargetBar(WorldState& w, int slot) {
  w.TargetSlot = slot;
  w.TargetBarTicks = 100;
}

// An NPC entry ("N..." on layer 3) on the cell under the mouse or the one below it: talks to
// it. False when neither holds one.
bool TalkToNpcAtMouse(Game& game) {
  const std::optional<std::string> code = NpcCodeUnderClick(game, game.world.MouseCol, game.world.MouseRow);
  if (!code.has_value()) return false;
  TalkToNpc(game, *code);
  game.world.Action = ActionState::Stand;
  return true;
}

// With the side panel open and a belt or bag slot selected, the click drops that item.
void DropSelectedItem(Game& game) {
  const int slot = game.hero_input.SelectedSlot;
  if (!ControlShown(game, kSidePanel) || slot <= 10) return;
  DropItemNearHero(game, slot);
  SetControlText(game, kSellPrice, "");
  for (std::string_view image : {kSellPreview, kForgePreview, kBankPreview}) SetControlPicture(game, image, "");
  game.world.LeftHeld = false;
  game.world.Action = ActionState::Stand;
}

}  // namespace

void OnGameScreenMouseMove(Game& game, int x, int y) {
  WorldState& w = game.world;
  SetMouseCell(w, x, y);
  if (!MapLoaded(game)) return;
  if (ControlShown(game, kItemInfoPanel)) ShowControl(game, kItemInfoPanel, false);
  const int gx = w.ViewX + w.MouseCol + 1, gy = w.ViewY + w.MouseRow + 1;
  if (int slot = game.map.Occupancy(gx, gy).Slot(); slot > 0)
    ShowTargetBar(w, slot);
  else if (int below = game.map.Occupancy(gx, gy + 1).Slot(); below > 0)
    ShowTargetBar(w, below);
}

void OnGameScreenMouseDown(Game& game, bool left, int x, int y) {
  WorldState& w = game.world;
  // The click happens where the mouse is, whether or not a move was reported before it.
  SetMouseCell(w, x, y);
  if (left)
    w.LeftHeld = true;
  else
    w.RightHeld = true;
  if (!left || w.Action != ActionState::Stand || !MapLoaded(game) || game.hero.HP <= 0) return;
  if (TalkToNpcAtMouse(game)) return;
  DropSelectedItem(game);
}

void OnGameScreenMouseUp(Game& game) {
  game.world.LeftHeld = false;
  game.world.RightHeld = false;
}

void AttachHeroInput(Game& game) {
  if (platform::Control* screen = game.ui().Find(kGameScreen)) {
    screen->on_mouse_move = [&game](const platform::MouseArgs& m) { OnGameScreenMouseMove(game, m.x, m.y); };
    screen->on_mouse_down = [&game](const platform::MouseArgs& m) {
      if (m.button == platform::MouseButton::Left || m.button == platform::MouseButton::Right)
        OnGameScreenMouseDown(game, m.button == platform::MouseButton::Left, m.x, m.y);
    };
    screen->on_mouse_up = [&game](const platform::MouseArgs&) { OnGameScreenMouseUp(game); };
  }
  if (platform::Control* form = game.ui().Find(kMainForm)) {
    form->key_preview = true;
    form->on_key_down = [&game](const platform::KeyArgs& k) { OnMainWindowKeyDown(game, k.key); };
  }
  AttachPadInput(game);
}

}  // namespace realm
