#pragma once
// The traded character's save: its items are read when the trade window opens (they are
// written back after every exchange by SaveItemsOnly).
#include <filesystem>
#include <string_view>

namespace realm {

struct Game;

// Reads character `id` from the save `file` into the hero's ID and 120 item slots, and makes
// that file the one the traded items are saved to. False (nothing changed) when the save is
// missing or unreadable.
bool LoadTradeCharacter(Game& game, const std::filesystem::path& file, std::string_view id);

}  // namespace realm
