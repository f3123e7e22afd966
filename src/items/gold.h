#pragma once
// Gold as an item name: "金币" followed by a number of coins.
#include <cstdint>
#include <string_view>

#include "core/item_record.h"

namespace realm {

inline constexpr std::string_view kGoldName = "金币";

// True when the name begins with "金币".
bool IsGoldName(std::string_view name);
// The whole number after "金币" (its leading number; 0 when there is none), clamped to
// 0..2147483647.
int32_t GoldAmountInName(std::string_view name);
// Icon of a gold pile: 1..10 coins 1, 11..25 2, 26..50 3, 51..99 4, 100 and more 5; an empty
// pile (0) shows the smallest pile, 1.
int32_t GoldIcon(int32_t amount);
// A gold pile lying on the ground: "金币" + amount, its icon, everything else zero.
ItemRecord GoldPile(int32_t amount);

}  // namespace realm
