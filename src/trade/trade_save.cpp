/*
 * Reads a character's save and, only when that succeeds, copies its ID and items into the game and
 * remembers the file as the one being played.
 */
#include "trade/trade_save.h"

#include <filesystem>

#include "core/game.h"
#include "saves/load_game.h"

namespace realm {

bool LoadTradeCharacter(Game& game, const std::filesystem::path& file, std::string_view id) {
  auto read = ReadSaveFile(file, id);
  if (!read) return false;
  game.hero.ID = read->hero.ID;
  game.hero.Items = read->hero.Items;
  game.character_files.playing = file;
  game.character_files.playing_id = read->hero.ID;
  return true;
}

}  // namespace realm
