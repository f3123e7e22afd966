#pragma once
// Items lying on the ground of the current sub-map: the list, laying an item down, picking
// it up, and dropping the hero's items near him.
#include <array>
#include <cstdint>
#include <string_view>

#include "core/ground_item_list.h"
#include "core/item_record.h"

namespace realm {

struct Game;

// The item lying on cell (x, y) of the current sub-map; nullptr when none (or off the grid).
const ItemRecord* GroundItemAt(const Game& game, int x, int y);

// Lays a copy of `item` on cell (x, y) and points the cell at it. With 49 records in use the
// oldest is discarded first. Ignored for a cell off the grid or an empty record.
void PlaceGroundItem(Game& game, int x, int y, const ItemRecord& item);

// Takes the item lying on (x, y): gold is paid into Money, anything else goes into the first
// free bag slot (21..56), its icon shown, and stays on the ground when there is none. True
// when taken.
bool PickUpGroundItem(Game& game, int x, int y);

// Deletes record `index` (1..49), moves the later records down and re-points their cells.
// The count is not lowered. Ignored for an index out of range.
void RemoveGroundItem(Game& game, int index);

// Lays the item of hero slot `position` (1..120) on the first free cell around the hero and
// empties the slot and its icon; with no free cell in 10 rings the item is lost all the same.
// Ends the inventory selection.
void DropItemNearHero(Game& game, int position);

// Creates the item `name` (CreateItemByName) on the first free cell around the hero; with no
// free cell in 10 rings nothing is created.
void DropNamedItemNearHero(Game& game, std::string_view name);

}  // namespace realm
