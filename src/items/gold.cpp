/*
 * Turns gold into an item name and back: GoldPile writes the amount after "金币" and
 * GoldAmountInName reads it again.
 */
#include "items/gold.h"

#include <cmath>
#include <string>

#include "platform/text.h"

namespace realm {

bool IsGoldName(std::string_view name) { return name.substr(0, kGoldName.size()) == kGoldName; }

int32_t GoldAmountInName(std::string_view name) {
  if (!IsGoldName(name)) return 0;
  double v = platform::Val(name.substr(kGoldName.size()));
  if (!(v > 0)) return 0;  // also NaN
  // Clamped before the conversion, because a double beyond the int32_t range has no defined result
  // in the cast; 3000000000 gives 2147483647.
  if (v >= 2147483647.0) return 2147483647;
  return static_cast<int32_t>(platform::IntFloor(v));
}

int32_t GoldIcon(int32_t amount) {
  if (amount <= 10) return 1;
  if (amount <= 25) return 2;
  if (amount <= 50) return 3;
  if (amount <= 99) return 4;
  return 5;
}

ItemRecord GoldPile(int32_t amount) {
  ItemRecord gold;
  gold.Name = std::string(kGoldName) + std::to_string(amount);
  gold.Pic1 = GoldIcon(amount);
  return gold;
}

}  // namespace realm
