#pragma once
// The two description lines the trade window shows for an item under the mouse.
#include <array>
#include <string>

#include "items/item_record.h"

namespace realm {

// Line 1 (name and needs) and line 2 (values), as the inventory describes the item.
std::array<std::string, 2> TradeItemLines(const ItemRecord& item);

}  // namespace realm
