#include "items/npc_services.h"

#include <string>

#include "audio/sound.h"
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
platform::Control* Find(Game& game, std::string_view name) {
  return game.sys.ui ? game.ui().Find(name) : nullptr;
}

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
  for (const char* name : {"Isell", "IwUP", "Ibank"}) ClearPicture(game, name);
  ClearCaption(game, "Lsell");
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
  ClearCaption(game, "Lbuy");
}

void OpenBuyPanel(Game& game) {
  DropSelection(game);
  if (platform::Control* list = Find(game, "BuyList")) list->ClearItems();
  Show(game, "Pbuy", true);
  Show(game, "Psys2", true);
}

void AddBuyListEntry(Game& game, std::string_view item_name) {
  if (platform::Control* list = Find(game, "BuyList")) list->AddItem(std::string(item_name));
}

void OpenSellPanel(Game& game) {
  DropSelection(game);
  Show(game, "Psys2", true);
  Show(game, "Psell", true);
  Show(game, "Pbank", false);
  Show(game, "Pbuy", false);
  ClearBuyPreview(game);
}

void OpenBankPanel(Game& game) {
  DropSelection(game);
  Show(game, "Pbank", true);
  Show(game, "Psys2", true);
  if (platform::Control* money = Find(game, "Bmoney")) money->text = std::to_string(game.hero.Bank);
  Show(game, "Pbuy", false);
  Show(game, "Psell", false);
  ClearBuyPreview(game);
}

void OpenWeaponUpgradePanel(Game& game) {
  DropSelection(game);
  Show(game, "Psys2", true);
  Show(game, "PwUP", true);
  Show(game, "Pbank", false);
  Show(game, "Pbuy", false);
  ClearBuyPreview(game);
}

void HideDialogPanels(Game& game, bool with_upgrade) {
  for (const char* name : {"Psell", "Pspt", "Pbuy", "Pbank"}) Show(game, name, false);
  if (with_upgrade) Show(game, "PwUP", false);
  ClearBuyPreview(game);
}

void ClosePanels(Game& game) {
  // Closing always clicks, whatever the sound option says.
  PlayWav(game, "Sound\\按键1.wav");
  HideDialogPanels(game, true);
  Show(game, "PItemInf", false);
  // The other panels' previews and the sell price.
  for (const char* name : {"Isell", "IwUP", "Ibank"}) ClearPicture(game, name);
  ClearCaption(game, "Lsell");
  EndSelection(game);
  game.world.Paused = false;
}

}  // namespace realm
