#pragma once
// Limits on the hero's and items' values where they come in from outside (a save, the item
// table, a script), so that no rule works on a value it was never meant to see and no sum of a
// few of them leaves the 32-bit range.
#include <string>
#include <vector>

#include "core/item_record.h"
#include "core/player_character.h"

namespace realm {

// An item's `Money` of −1 marks it as unsellable; anything lower would sell for negative gold.
inline constexpr int32_t kUnsellableItemMoney = -1;

// The largest size of a whole number of the hero or an item from outside, either sign: the
// totals of the worn equipment and the hero's own values stay far inside 32 bits.
inline constexpr int32_t kMaxOutsideValue = 100'000'000;

// Holds `Level` to 0..kMaxLevel and every other number of the record (the values, gold, level
// and skill points, event flags) to ±kMaxOutsideValue; a negative gold, bank or point count is
// a legal debt and stays. Returns the game's words for what was changed (empty when all was in
// range), each once.
std::vector<std::string> ClampHeroValues(PlayerCharacter& hero);

// Holds an item's numbers to ±kMaxOutsideValue, its `Money` to −1 or more and its `Weight` to 0
// or more. Returns true when it changed anything. An empty slot is left alone.
bool ClampItemValues(ItemRecord& item);

// Makes an item's `Name` and `Type2` well-formed text (platform::RepairedText; the name without
// blanks around); an item whose name is then empty becomes an empty slot. Returns true when it
// changed anything.
bool RepairItemTexts(ItemRecord& item);

// Holds `Level` alone to 0..kMaxLevel (a script's or the game-master panel's change).
void ClampLevel(PlayerCharacter& hero);

}  // namespace realm
