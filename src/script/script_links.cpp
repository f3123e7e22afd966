#include "script/script_links.h"

#include "core/game.h"
#include "core/shutdown.h"
#include "items/item_creation.h"

namespace realm {

// Interim until the sound module is in the build: silent.
void ScriptPlayWav(Game& game, std::string_view file) {
  (void)game;
  (void)file;
}

// Interim until the inventory module is in the build: the bag part of the rule.
void ScriptGiveItem(Game& game, std::string_view name) {
  ItemRecord item = CreateItemByName(game, name);
  if (item.IsEmpty() || item.Name == "金币") return;
  for (int slot = 21; slot <= 56; ++slot) {
    if (game.hero.Items[static_cast<size_t>(slot)].IsEmpty()) {
      game.hero.Items[static_cast<size_t>(slot)] = std::move(item);
      return;
    }
  }
}

// Interim until the inventory module is in the build.
void ScriptTakeItem(Game& game, std::string_view name) {
  for (int slot = 21; slot <= 56; ++slot) {
    ItemRecord& item = game.hero.Items[static_cast<size_t>(slot)];
    if (!item.IsEmpty() && item.Name == name) {
      item = ItemRecord{};
      return;
    }
  }
}

// Interim until the inventory module is in the build.
int ScriptFreeBagSlots(const Game& game) {
  int free = 0;
  for (int slot = 21; slot <= 56; ++slot) free += game.hero.Items[static_cast<size_t>(slot)].IsEmpty() ? 1 : 0;
  return free;
}

// Interim until the inventory module is in the build.
int32_t ScriptFreeCapacity(const Game& game) {
  int64_t carried = 0;
  for (int slot = 1; slot <= 56; ++slot) {
    if (slot > 16 && slot < 21) continue;
    const ItemRecord& item = game.hero.Items[static_cast<size_t>(slot)];
    if (!item.IsEmpty()) carried += item.Weight;
  }
  return static_cast<int32_t>(static_cast<int64_t>(game.hero.Heavy) - carried);
}

// Interim until the character panel is in the build: nothing to rewrite.
void ScriptRefreshPanels(Game& game) { (void)game; }

// Interim until the ending sequence is in the build: the orderly way out.
void ScriptRunEnding(Game& game) { Shutdown(game); }

}  // namespace realm
