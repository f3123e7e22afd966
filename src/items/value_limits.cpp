/*
 * Forces hero and item numbers into their ranges, in place. Lower limits go through AtLeast, which
 * notes the name of each field it raises; the hero's caller receives those names, the item's
 * caller only whether there were any.
 */
#include "items/value_limits.h"

#include <algorithm>

namespace realm {

namespace {

void AtLeast(int32_t& value, int32_t low, const char* name, std::vector<std::string>& changed) {
  if (value >= low) return;
  value = low;
  changed.emplace_back(name);
}

}  // namespace

void ClampLevel(PlayerCharacter& hero) { hero.Level = std::clamp<int32_t>(hero.Level, 0, kMaxLevel); }

std::vector<std::string> ClampHeroValues(PlayerCharacter& hero) {
  std::vector<std::string> changed;
  // Tested before clamping, because ClampLevel does not tell whether it changed the level.
  if (hero.Level < 0 || hero.Level > kMaxLevel) {
    ClampLevel(hero);
    changed.emplace_back("Level");
  }
  AtLeast(hero.LevelPoint, 0, "LevelPoint", changed);
  AtLeast(hero.SpPoint, 0, "SpPoint", changed);
  AtLeast(hero.Money, 0, "Money", changed);
  AtLeast(hero.Bank, 0, "Bank", changed);
  return changed;
}

bool ClampItemValues(ItemRecord& item) {
  if (item.IsEmpty()) return false;
  std::vector<std::string> changed;
  // A `Money` of -5 becomes -1 and counts as a change; -1 itself stays.
  AtLeast(item.Money, kUnsellableItemMoney, "Money", changed);
  AtLeast(item.Weight, 0, "Weight", changed);
  return !changed.empty();
}

}  // namespace realm
