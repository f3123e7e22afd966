#include "script/script_links.h"

#include "core/game.h"
#include "core/shutdown.h"
#include "audio/sound.h"
#include "items/inventory_space.h"
#include "items/item_creation.h"

namespace realm {

void ScriptPlayWav(Game& game, std::string_view file) { PlayWav(game, file); }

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

int ScriptFreeBagSlots(const Game& game) { return FreeBagSlots(game); }

int32_t ScriptFreeCapacity(const Game& game) { return FreeCapacity(game); }

// Interim until the character panel is in the build: nothing to rewrite.
void ScriptRefreshPanels(Game& game) { (void)game; }

// Interim until the ending sequence is in the build: the orderly way out.
void ScriptRunEnding(Game& game) { Shutdown(game); }

}  // namespace realm
