/*
 * Runs the shop: a list of names, a preview of the chosen line and the purchase. The list holds
 * only names, so both a click and a purchase look the item up in the database through
 * LookupShopOffer. A purchase passes every refusal before gold is taken, and the item is then
 * given by name and the panels are redrawn.
 */
#include "items/shop_panel.h"

#include <string>

#include "core/screen_messages.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "items/character_panel.h"
#include "items/game_databases.h"
#include "items/inventory.h"
#include "items/inventory_space.h"
#include "items/item_table.h"
#include "items/npc_services.h"
#include "items/shop_controls.h"
#include "platform/db.h"
#include "platform/ui.h"

namespace realm {

namespace {

using platform::Control;

void Refuse(Game& game, std::string_view text) { PostMessage(game, text, 0, 0, 255); }

// The name on the chosen line of `BuyList`; empty when none is chosen.
std::string ChosenName(Game& game) {
  // A negative index means no line is chosen; callers treat the empty name as a reason to do
  // nothing.
  Control* list = game.ui().Find("BuyList");
  if (list == nullptr || list->ListIndex() < 0) return {};
  return list->ItemText(list->ListIndex());
}

}  // namespace

// An unknown name returns nothing silently, while a failed query or an unreadable column also
// posts the message. At most one row is requested, so with duplicate names a single row decides.
std::optional<ShopOffer> LookupShopOffer(Game& game, std::string_view name) {
  const std::filesystem::path file = game.Path(kItemDbPath);
  auto rows = platform::SelectRows(file, kItemTable, {{"Name", std::string(name)}}, 1);
  if (rows && rows->empty()) return std::nullopt;
  if (rows) {
    platform::FieldGetter getter(rows->front(), file.string() + " " + std::string(kItemTable));
    // Braced initialisation evaluates left to right, so the record is read before the price. The
    // getter is checked only afterwards and thereby covers both.
    ShopOffer offer{ItemFromRow(getter), getter.Int32("Money")};
    if (getter.ok()) return offer;
  }
  // A broken item database is reported on screen; the shop goes on without the item.
  PostMessage(game, "道具数据读取失败", 255, 0, 0);
  return std::nullopt;
}

void BuildShopPanel(Game& game) {
  if (game.ui().Find(kShopPanel) != nullptr) return;
  Control* panel = AddServicePanel(game, kShopPanel, "商店", 300);
  if (panel == nullptr) return;
  platform::Ui& ui = game.ui();
  Control& list = ui.Add(*panel, platform::ControlKind::ListBox, "BuyList", 8, 28, kServicePanelWidth - 16, 180);
  // The handler keeps a reference to the game, which must outlive the list.
  list.on_click = [&game] { OnBuyListClick(game); };
  AddPreview(game, *panel, "Ibuy", 8, 214);
  AddServiceLabel(game, *panel, "LbuyCaption", 52, 216, 84, 16, "价格：");
  AddServiceLabel(game, *panel, kShopPrice, 52, 234, 84, 16);
  AddServiceButton(game, *panel, "Command12", "购买", 6, 268, BuyChosenItem);
  AddServiceButton(game, *panel, "Command11", "放弃", 74, 268, ClosePanels);
}

void OnBuyListClick(Game& game) {
  const std::string name = ChosenName(game);
  if (name.empty()) return;
  PlayServiceKey(game);
  const std::optional<ShopOffer> offer = LookupShopOffer(game, name);
  if (!offer) {
    // Without this the picture and price of the previously clicked item would stay beside the new
    // choice.
    ClearBuyPreview(game);
    return;
  }
  SetControlPicture(game, "Ibuy", ItemIconPath(offer->item));
  SetControlText(game, kShopPrice, std::to_string(offer->price));
  ShowServiceTooltip(game, offer->item);
}

void BuyChosenItem(Game& game) {
  const std::string name = ChosenName(game);
  if (name.empty()) return;
  PlayServiceKey(game);
  // Looked up afresh rather than taken from the preview, so the price charged does not depend on
  // the label's text.
  const std::optional<ShopOffer> offer = LookupShopOffer(game, name);
  // A negative price would pay the buyer; no shop row asks for that.
  if (!offer || offer->price < 0) return;
  // Widened to 64 bits so the subtraction cannot wrap. With 5 capacity left, a weight of 8 gives
  // -3 and is refused, while a weight of 5 gives 0 and passes.
  if (int64_t{FreeCapacity(game)} - offer->item.Weight < 0) return Refuse(game, "您的剩余负重力不足！");
  if (FreeBagSlots(game) == 0) return Refuse(game, "道具栏已满！");
  if (game.hero.Money < offer->price) return Refuse(game, "金币不足！");
  // The price is neither negative nor above the gold held at this point, so the balance cannot
  // drop below zero.
  game.hero.Money -= offer->price;
  GiveItem(game, offer->item.Name);
  RefreshCharacterPanel(game);
  RedrawSlots(game);
}

}  // namespace realm
