#pragma once
// The list of items lying on the ground of the current sub-map, kept in the combat state;
// combat/ground_items.h lays them down and picks them up.
#include <array>

#include "core/item_record.h"

namespace realm {

inline constexpr int kGroundItemRecords = 50;  // records 1..50
inline constexpr int kGroundItemsKept = 49;    // the 50th laid down pushes out the oldest

// Records [1..50]; [0] is never used. A record's GroundX/GroundY is its cell.
using GroundItemList = std::array<ItemRecord, kGroundItemRecords + 1>;

}  // namespace realm
