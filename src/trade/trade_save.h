#pragma once
// The traded character's save: its items are read when the trade window opens (they are
// written back after every exchange by SaveItemsOnly).
#include <string_view>

namespace realm {

struct Game;

// Reads character `id`'s save into the hero's ID and 120 item slots. False (nothing changed)
// when the save is missing or unreadable.
bool LoadTradeCharacter(Game& game, std::string_view id);

}  // namespace realm
