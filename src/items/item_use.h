#pragma once
// Using an item from the belt or the bag.
namespace realm {

struct Game;

// Uses the item in slot `slot` (11..16 belt, 21..56 bag); nothing for an empty slot.
void UseItem(Game& game, int slot);

}  // namespace realm
