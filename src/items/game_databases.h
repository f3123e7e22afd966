#pragma once
// The game's database files, as game paths resolved with `Game::Path`.
#include <string_view>

namespace realm {

// Item kinds, table `Item`; a plain database.
inline constexpr std::string_view kItemDbPath = "\\Date\\Mon\\74.dat";
// Monster kinds, tables `Mon1`..`Mon3`; kept wrapped on disk.
inline constexpr std::string_view kMonsterDbPath = "\\Date\\rpg\\21.dat";
// NPC scripts, table `NPC`; a plain database.
inline constexpr std::string_view kNpcDbPath = "\\Date\\Mon\\75.dat";
// Empty `Save1`/`Save2` tables that a new character's save starts from.
inline constexpr std::string_view kSaveTemplatePath = "\\date\\Sk.dat";

}  // namespace realm
