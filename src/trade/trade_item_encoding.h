#pragma once
// The 87-character form of an item inside an offer message: fixed-width fields in wire order.
#include <optional>
#include <string>
#include <string_view>

#include "core/item_record.h"

namespace realm {

// Characters of an encoded item.
inline constexpr int kTradeItemChars = 87;
// Longest item name the encoding carries.
inline constexpr int kTradeNameChars = 10;

// True when every field fits its width (name of 1..10 characters, Type2 of at most one
// character, numbers 0..9 / 0..99 / 0..999 / 0..99999), so the peer receives the item exactly.
bool TradeItemEncodable(const ItemRecord& item);

// The item's 87 characters (UTF-8). Nothing when it is not encodable; an empty Type2 is sent
// as one blank. The ground position is not carried.
std::optional<std::string> EncodeTradeItem(const ItemRecord& item);

// Reads exactly 87 characters (UTF-8). Nothing when the length is wrong, a number field holds
// anything but ASCII digits, the name is empty or holds a control character, Type2 is a control
// character. The name comes back without blanks at either end, a blank Type2 as empty.
std::optional<ItemRecord> DecodeTradeItem(std::string_view encoded);

}  // namespace realm
