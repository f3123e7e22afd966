#pragma once
// The hero's record.
#include <array>
#include <cstdint>
#include <string>

#include "items/item_record.h"

namespace realm {

inline constexpr int kItemSlotCount = 120;  // item slots 1..120
inline constexpr int kSkillSlotCount = 20;  // skill slots M1..M20

// Filled in by the character work.
struct PlayerCharacter {
  int32_t Money = 0;  // gold carried
  int32_t HP = 0, HpMax = 0;
  int32_t McMax = 0;
  int32_t DcSpeed = 0;  // attack speed
  int32_t Heavy = 0;    // weight the hero can carry

  // Item slots [1..120]: 1-10 worn, 11-16 belt, 21-56 bag, 61-120 bank. [0] is never used.
  std::array<ItemRecord, kItemSlotCount + 1> Items{};

  // Skill slots [1..20]: two-character key mark ("F1".."F8", "??", "SP") + level digit.
  std::array<std::string, kSkillSlotCount + 1> M{};
  int32_t NowMc = 0;  // skill chosen for casting, 0 = none
};

}  // namespace realm
