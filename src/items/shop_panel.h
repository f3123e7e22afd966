#pragma once
// The shop `Pbuy`: the list `BuyList` that a "#BUY" script fills, the preview
// `Ibuy` with the price `Lbuy`, and the buttons `Command12` "购买" and
// `Command11` "放弃".
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/item_record.h"

namespace realm {

struct Game;

// An item as the shop offers it: the record made from its `Item` row (never
// enhanced, no forge level, weapon experience 0) and the table's full price.
struct ShopOffer {
  ItemRecord item;
  int32_t price = 0;
};

// The "item by name" row behind a shop line; nothing when `Item` has no such
// name or the item database cannot be read (the latter also posts a red
// message).
std::optional<ShopOffer> LookupShopOffer(Game& game, std::string_view name);

// Builds `Pbuy` with its controls on `Form1`, hidden (once; nothing without a
// toolkit).
void BuildShopPanel(Game& game);

// `BuyList` click: the key sound (when sounds are on), the chosen item's icon in
// `Ibuy`, its table price in `Lbuy`, the inventory page opened and the item's
// tooltip shown beside the list. Nothing without a chosen line.
void OnBuyListClick(Game& game);

// `Command12`: buys the chosen item. Refusals in this order, each a blue
// message: not enough carrying capacity, no free bag slot, not enough gold.
// Otherwise the price is paid and the item goes into the bag. Nothing without a
// chosen line.
void BuyChosenItem(Game& game);

}  // namespace realm
