#include "trade/trade_save.h"

#include <string>

#include "core/game.h"

// The save module writes and reads the character files; until it is part of the build the
// trade cannot load or save a character.
#if __has_include("saves/save_game.h") && __has_include("saves/load_game.h")
#define REALM_TRADE_HAS_SAVES 1
#include "saves/load_game.h"
#include "saves/save_file.h"
#include "saves/save_game.h"
#endif

namespace realm {

bool LoadTradeCharacter(Game& game, std::string_view id) {
#ifdef REALM_TRADE_HAS_SAVES
  const std::filesystem::path file = SaveFilePath(game, id);
  if (file.empty()) return false;
  auto read = ReadSaveFile(file, id);
  if (!read) return false;
  game.hero.ID = read->hero.ID;
  game.hero.Items = read->hero.Items;
  return true;
#else
  (void)game;
  (void)id;
  return false;
#endif
}

bool SaveTradedItems(Game& game) {
#ifdef REALM_TRADE_HAS_SAVES
  return SaveItemsOnly(game);
#else
  (void)game;
  return false;
#endif
}

}  // namespace realm
