#pragma once
// How much more the hero can carry.
#include <cstdint>

namespace realm {

struct Game;

// Number of empty bag slots (21..56).
int FreeBagSlots(const Game& game);

// Heavy minus the summed Weight of the items in slots 1..16 (worn and belt) and 21..56 (bag),
// held to the 32-bit range.
int32_t FreeCapacity(const Game& game);

}  // namespace realm
