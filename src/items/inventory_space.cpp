/*
 * Both counts read the live slots on each call and keep nothing.
 */
#include "items/inventory_space.h"

#include "core/game.h"
#include "items/character_record.h"
#include "items/inventory.h"
#include "platform/saturating.h"

namespace realm {

int FreeBagSlots(const Game& game) {
  int free = 0;
  for (int s = kBagFirst; s <= kBagLast; ++s)
    if (game.hero.Items[s].IsEmpty()) ++free;
  return free;
}

int32_t FreeCapacity(const Game& game) {
  // Worked out in 64 bits; an overloaded hero gives a negative result.
  return platform::SaturateToInt32(int64_t{game.hero.Heavy} - CarriedWeight(game.hero));
}

}  // namespace realm
