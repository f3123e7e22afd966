#pragma once
// Limits on the hero's and items' values where they come in from outside (a save, the item
// table, a script), so that no rule works on a value it was never meant to see.
#include <string>
#include <vector>

#include "items/item_record.h"
#include "items/player_character.h"

namespace realm {

// An item's `Money` of −1 marks it as unsellable; anything lower would sell for negative gold.
inline constexpr int32_t kUnsellableItemMoney = -1;

// Holds `Level` to 0..kMaxLevel and `LevelPoint`, `SpPoint`, `Money` and `Bank` to 0 or more.
// Returns the names of the values changed (empty when all were in range).
std::vector<std::string> ClampHeroValues(PlayerCharacter& hero);

// Holds an item's `Money` to −1 or more and its `Weight` to 0 or more. Returns true when it
// changed anything. An empty slot is left alone.
bool ClampItemValues(ItemRecord& item);

// Holds `Level` alone to 0..kMaxLevel (a script's or the game-master panel's change).
void ClampLevel(PlayerCharacter& hero);

}  // namespace realm
