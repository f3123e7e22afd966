#pragma once
// The traded character's save: its items are read when the trade window opens and written
// back after every exchange.
#include <string_view>

namespace realm {

struct Game;

// Reads character `id`'s save into the hero's ID and 120 item slots. False (nothing changed)
// when the save is missing or unreadable.
bool LoadTradeCharacter(Game& game, std::string_view id);

// Writes the hero's 120 item records to the character's save. False when it could not.
bool SaveTradedItems(Game& game);

}  // namespace realm
