#include "items/inventory_space.h"

#include "core/game.h"

namespace realm {
namespace {
constexpr int kBagFirst = 21, kBagLast = 56;
constexpr int kBeltLast = 16;
}  // namespace

int FreeBagSlots(const Game& game) {
  int free = 0;
  for (int s = kBagFirst; s <= kBagLast; ++s)
    if (game.hero.Items[s].IsEmpty()) ++free;
  return free;
}

int32_t FreeCapacity(const Game& game) {
  int64_t carried = 0;
  for (int s = 1; s <= kBagLast; ++s) {
    if (s > kBeltLast && s < kBagFirst) continue;
    const ItemRecord& item = game.hero.Items[s];
    if (!item.IsEmpty()) carried += item.Weight;
  }
  return static_cast<int32_t>(game.hero.Heavy - carried);
}

}  // namespace realm
