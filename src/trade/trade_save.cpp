#include "trade/trade_save.h"

#include <filesystem>

#include "core/game.h"
#include "saves/load_game.h"
#include "saves/save_file.h"

namespace realm {

bool LoadTradeCharacter(Game& game, std::string_view id) {
  const std::filesystem::path file = SaveFilePath(game, id);
  if (file.empty()) return false;
  auto read = ReadSaveFile(file, id);
  if (!read) return false;
  game.hero.ID = read->hero.ID;
  game.hero.Items = read->hero.Items;
  return true;
}

}  // namespace realm
