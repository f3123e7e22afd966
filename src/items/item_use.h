#pragma once
// Using an item from the belt or the bag: potions, packs, the return scroll, antidote and
// invisibility, weapon oils and the spirit items.
namespace realm {

struct Game;

// Uses the item in slot `slot` (11..16 belt, 21..56 bag); nothing for an empty slot or a slot
// outside the item slots. Potions are told apart by `Type`, every other usable item by name;
// an item that does nothing is kept.
void UseItem(Game& game, int slot);

}  // namespace realm
