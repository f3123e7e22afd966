#include "combat/ground_items.h"

#include "core/game.h"

namespace realm {

const ItemRecord* GroundItemAt(const Game& game, int x, int y) {
  const int index = game.map.GroundItemGrid(x, y);
  if (index < 1 || index > kGroundItemSlots) return nullptr;
  const ItemRecord& item = game.combat.GroundItems[index];
  return item.IsEmpty() ? nullptr : &item;
}

// Entry points of the ground-item work (taking into the bag, dropping near the hero); the
// hero's input already calls them, nothing moves yet.
void PickUpGroundItem(Game&, int, int) {}
void DropItemNearHero(Game&, int) {}

}  // namespace realm
