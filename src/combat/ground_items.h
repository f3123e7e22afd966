#pragma once
// Items lying on the ground of the current sub-map: the list of 50 records and the grid cells
// that point into it (MapGrid::GroundItemGrid).
#include <array>

#include "items/item_record.h"

namespace realm {

struct Game;

inline constexpr int kGroundItemSlots = 50;
// Records [1..50]; [0] is never used. A record's GroundX/GroundY is the cell it lies on.
using GroundItemList = std::array<ItemRecord, kGroundItemSlots + 1>;

// The item lying on cell (x, y) of the current sub-map; nullptr when none (or off the grid).
const ItemRecord* GroundItemAt(const Game& game, int x, int y);

// Takes the item at (x, y) into the hero's inventory (gold into his money).
void PickUpGroundItem(Game& game, int x, int y);

// Drops the item of inventory slot `slot` on the ground near the hero.
void DropItemNearHero(Game& game, int slot);

}  // namespace realm
