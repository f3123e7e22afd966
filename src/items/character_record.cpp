/*
 * Works out skill levels and the carried load from the hero's slots on each call, keeping no copy
 * that could go stale.
 */
#include "items/character_record.h"

#include "items/inventory.h"
#include "core/player_character.h"
#include "platform/saturating.h"

namespace realm {

int SkillLevel(const PlayerCharacter& hero, int k) {
  if (k < 1 || k > kSkillSlotCount) return 0;
  const std::string& slot = hero.M[k];
  if (slot.empty()) return 0;
  // The level is a single digit: a slot ending in "12" reads as 2, not 12.
  const char last = slot.back();
  return (last >= '0' && last <= '9') ? last - '0' : 0;
}

int32_t CarriedWeight(const PlayerCharacter& hero) {
  int64_t total = 0;  // 52 slots of 32-bit weights cannot overflow 64 bits
  for (int i = 1; i <= kItemSlotCount; ++i) {
    const bool carried = IsWornSlot(i) || IsBeltSlot(i) || IsBagSlot(i);
    if (carried && !hero.Items[i].IsEmpty()) total += hero.Items[i].Weight;
  }
  return platform::SaturateToInt32(total);
}

}  // namespace realm
