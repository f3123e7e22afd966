#pragma once
// Making new items: by name (scripts, shop, packs, the cheat panel) and as monster drops.
#include <cstdint>
#include <string_view>

#include "core/item_record.h"

namespace realm {

struct Game;

// A new item from its name in `Item`. A leading "?" is dropped and lets the item be enhanced
// (five chances). A gold name ("金币" + n) pays n coins into the hero's `Money` and returns a
// record named "金币" that callers discard. A weapon gets the difficulty's starting `Ex`; a
// cheat account's item gets `dzlevel` 9. A name `Item` lacks, or an item database that
// cannot be read, gives an empty record (nothing given) and sets `game.tables.LastItemError`.
ItemRecord CreateItemByName(Game& game, std::string_view name);

// A new item dropped by a killed monster: like CreateItemByName without the "?" mark, always
// with the five enhancement chances; a gold name "金币" + n becomes a gold pile of
// (a random 0..n-1) + n / 2 coins instead of paying.
ItemRecord CreateDroppedItem(Game& game, std::string_view name);

// Shows on screen, in red, why item `name` could not be made (after CreateItemByName or
// CreateDroppedItem gave nothing): the item database cannot be read, or it has no such item.
// The same failure right again is not shown twice.
void ShowItemFailure(Game& game, std::string_view name);

// True when every item `name` may make can be made now: a gold name, or a name the item
// database holds (a leading "?" ignored). Makes no random draw; on false the reason is in
// `game.tables.LastItemError`.
bool CanCreateItem(Game& game, std::string_view name);

// Starting experience of a new weapon: Difficulty x 2000 - 1999, so its level is
// Difficulty - 1. Difficulties outside 1..3 count as the nearest of them.
int32_t WeaponStartExperience(int difficulty);

// The forge level that marks an item made for a cheat account.
inline constexpr int32_t kCheatForgeLevel = 9;

}  // namespace realm
