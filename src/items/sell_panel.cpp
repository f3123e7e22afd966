/*
 * Builds the hidden sell panel once and carries out a sale for the currently selected slot. A sale
 * makes all its checks first, then pays, empties the slot, drops the selection and redraws, so a
 * refusal leaves gold and bag as they were.
 */
#include "items/sell_panel.h"

#include <cstdint>
#include <limits>

#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "items/character_panel.h"
#include "items/inventory.h"
#include "items/npc_services.h"
#include "items/shop_controls.h"
#include "platform/ui.h"

namespace realm {

namespace {

constexpr int32_t kUnsellableType = 99;
constexpr int32_t kUnsellableMoney = -1;

// A sale that would carry the hero's gold past what it can hold is not made.
bool GoldWouldOverflow(int32_t money, int32_t price) {
  // Added in 64 bits because the 32-bit sum could itself overflow: 2147483600 held plus a price of
  // 100 exceeds 2147483647, so the sale is refused.
  return int64_t{money} + price > std::numeric_limits<int32_t>::max();
}

}  // namespace

bool IsSellable(const ItemRecord& item) { return item.Type != kUnsellableType && item.Money != kUnsellableMoney; }

void BuildSellPanel(Game& game) {
  if (game.ui().Find(kSellPanel) != nullptr) return;
  platform::Control* panel = AddServicePanel(game, kSellPanel, "收购", 132);
  if (panel == nullptr) return;
  AddServiceLabel(game, *panel, "LsellHint", 8, 28, kServicePanelWidth - 16, 34, "请在背包中选择要卖掉的道具");
  AddPreview(game, *panel, kSellPreview, 8, 66);
  AddServiceLabel(game, *panel, "LsellCaption", 52, 68, 84, 16, "价格：");
  AddServiceLabel(game, *panel, kSellPrice, 52, 86, 84, 16);
  AddServiceButton(game, *panel, "Command10", "卖掉", 6, 106, SellSelectedItem);
  AddServiceButton(game, *panel, "Command9", "放弃", 74, 106, ClosePanels);
}

void SellSelectedItem(Game& game) {
  PlayServiceKey(game);
  const int slot = game.hero_input.SelectedSlot;
  // Must precede the array access below, since it also rejects slot numbers outside the bag.
  if (!HoldsBagItem(game, slot)) return;
  const ItemRecord& item = game.hero.Items[static_cast<size_t>(slot)];
  if (!IsSellable(item) || GoldWouldOverflow(game.hero.Money, item.Money)) return;
  // The item is a reference into the hero's slots, so its price has to be added before the slot is
  // emptied.
  game.hero.Money += item.Money;
  ClearSlot(game, slot);
  EndSelection(game);
  SetControlPicture(game, kSellPreview, "");
  SetControlText(game, kSellPrice, "");
  RefreshCharacterPanel(game);
  RedrawSlots(game);
}

}  // namespace realm
