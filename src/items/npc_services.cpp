#include "items/npc_services.h"

#include <string>

#include "audio/sound.h"
#include "core/control_names.h"
#include "core/game.h"
#include "items/bank_panel.h"
#include "items/forge_panel.h"
#include "items/inventory.h"
#include "items/sell_panel.h"
#include "items/shop_panel.h"
#include "platform/ui.h"

namespace realm {
namespace {

// A control of the running game's window, or null when there is no window or no such control
// (panels the shop work has not built yet are simply skipped).
platform::Control* Find(Game& game, std::string_view name) { return game.ui().Find(name); }

void Show(Game& game, std::string_view name, bool visible) {
  if (platform::Control* c = Find(game, name)) c->visible = visible;
}

void ClearPicture(Game& game, std::string_view name) {
  if (platform::Control* c = Find(game, name)) c->picture = platform::TextureId::None;
}

void ClearCaption(Game& game, std::string_view name) {
  if (platform::Control* c = Find(game, name)) c->text.clear();
}

// A service starts with nothing picked: an item picked before would show in the new panel's
// preview with its price while the panel's own button no longer acts on it.
void DropSelection(Game& game) {
  for (std::string_view name : {kSellPreview, kForgePreview, kBankPreview}) ClearPicture(game, name);
  ClearCaption(game, kSellPrice);
  EndSelection(game);
}

}  // namespace

void BuildServicePanels(Game& game) {
  BuildShopPanel(game);
  BuildSellPanel(game);
  BuildBankPanel(game);
  BuildForgePanel(game);
}

void ClearBuyPreview(Game& game) {
  ClearPicture(game, "Ibuy");
  ClearCaption(game, kShopPrice);
}

void OpenBuyPanel(Game& game) {
  DropSelection(game);
  if (platform::Control* list = Find(game, "BuyList")) list->ClearItems();
  Show(game, kShopPanel, true);
  Show(game, kSidePanel, true);
}

void AddBuyListEntry(Game& game, std::string_view item_name) {
  if (platform::Control* list = Find(game, "BuyList")) list->AddItem(std::string(item_name));
}

void OpenSellPanel(Game& game) {
  DropSelection(game);
  Show(game, kSidePanel, true);
  Show(game, kSellPanel, true);
  Show(game, kBankPanel, false);
  Show(game, kShopPanel, false);
  ClearBuyPreview(game);
}

void OpenBankPanel(Game& game) {
  DropSelection(game);
  Show(game, kBankPanel, true);
  Show(game, kSidePanel, true);
  if (platform::Control* money = Find(game, "Bmoney")) money->text = std::to_string(game.hero.Bank);
  Show(game, kShopPanel, false);
  Show(game, kSellPanel, false);
  ClearBuyPreview(game);
}

void OpenWeaponUpgradePanel(Game& game) {
  DropSelection(game);
  Show(game, kSidePanel, true);
  Show(game, kForgePanel, true);
  Show(game, kBankPanel, false);
  Show(game, kShopPanel, false);
  ClearBuyPreview(game);
}

void HideDialogPanels(Game& game, bool with_upgrade) {
  for (std::string_view name : {kSellPanel, kNpcDialog, kShopPanel, kBankPanel}) Show(game, name, false);
  if (with_upgrade) Show(game, kForgePanel, false);
  ClearBuyPreview(game);
}

void ClosePanels(Game& game) {
  // Closing always clicks, whatever the sound option says.
  PlayWav(game, "Sound\\按键1.wav");
  HideDialogPanels(game, true);
  Show(game, kItemInfoPanel, false);
  // The other panels' previews and the sell price.
  for (std::string_view name : {kSellPreview, kForgePreview, kBankPreview}) ClearPicture(game, name);
  ClearCaption(game, kSellPrice);
  EndSelection(game);
  game.world.Paused = false;
}

}  // namespace realm
