#include "trade/trade_item_description.h"

// The inventory's description lines come with the inventory panel; until that is part of the
// build, the name and the weight and value stand in.
#if __has_include("items/inventory_tooltip.h")
#include "items/inventory_tooltip.h"
#define REALM_TRADE_HAS_ITEM_LINES 1
#endif

namespace realm {

std::array<std::string, 2> TradeItemLines(const ItemRecord& item) {
#ifdef REALM_TRADE_HAS_ITEM_LINES
  return {ItemNameLine(item), ItemValuesLine(item)};
#else
  return {item.Name, "重量:" + std::to_string(item.Weight) + "  价值:" + std::to_string(item.Money)};
#endif
}

}  // namespace realm
