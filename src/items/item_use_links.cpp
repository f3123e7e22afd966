#include "items/item_use_links.h"

#include <string>

#include "core/game.h"
#include "platform/ui.h"

#if __has_include("items/inventory.h")
#include "items/inventory.h"
#define REALM_HAS_INVENTORY 1
#endif
#if __has_include("items/inventory_panel.h")
#include "items/inventory_panel.h"
#define REALM_HAS_INVENTORY_PANEL 1
#endif
#if __has_include("script/script_commands.h")
#include "script/script_commands.h"
#define REALM_HAS_SCRIPT_COMMANDS 1
#else
#include "items/inventory_space.h"
#include "items/item_creation.h"
#include "maps/teleport.h"
#include "platform/text.h"
#include "script/interpreter.h"
#endif
#if __has_include("saves/save_game.h")
#include "saves/save_game.h"
#define REALM_HAS_SAVE_GAME 1
#endif
#if __has_include("combat/experience_bar.h")
#include "combat/experience_bar.h"
#define REALM_HAS_EXPERIENCE_BAR 1
#endif

namespace realm {

void UseClearSlot(Game& game, int slot) {
#ifdef REALM_HAS_INVENTORY
  ClearSlot(game, slot);
#else
  // Interim: the bag module is not part of this build; nothing shows the slot yet.
  if (slot >= 1 && slot <= kItemSlotCount) game.hero.Items[static_cast<size_t>(slot)] = {};
#endif
}

void UseGiveCommand(Game& game, std::string_view line) {
#ifdef REALM_HAS_SCRIPT_COMMANDS
  GiveByCommand(game, line);
#else
  // Interim: each item into the first empty bag slot.
  const std::string name = ScriptWord(line, 1);
  const long long count = platform::Nearest(platform::Val(ScriptWord(line, 2)));
  for (long long i = 0; i < count && i < 1000; ++i) {
    for (int s = 21; s <= 56; ++s) {
      if (!game.hero.Items[static_cast<size_t>(s)].IsEmpty()) continue;
      game.hero.Items[static_cast<size_t>(s)] = CreateItemByName(game, name);
      break;
    }
  }
#endif
}

void UseCloseSidePanel(Game& game) {
#ifdef REALM_HAS_INVENTORY_PANEL
  CloseSidePanel(game);
#else
  // Interim: only the side panel itself.
  if (!game.sys.ui) return;
  if (platform::Control* panel = game.ui().Find("Psys2")) panel->visible = false;
#endif
}

void UseGoToReturnPoint(Game& game) {
#ifdef REALM_HAS_SCRIPT_COMMANDS
  GoToReturnPoint(game);
#else
  // Interim: the script's "#move NNSS X Y" line, carried out directly.
  auto two = [](int v) { return (v >= 0 && v < 10 ? "0" : "") + std::to_string(v); };
  const PlayerCharacter& hero = game.hero;
  TeleportHero(game, "#move " + two(hero.GoMain) + two(hero.GoSub) + " " +
                         std::to_string(hero.GoX) + " " + std::to_string(hero.GoY));
#endif
}

void UseSaveGame(Game& game) {
#ifdef REALM_HAS_SAVE_GAME
  SaveGame(game);
#else
  (void)game;  // Interim: there is no save file in this build yet.
#endif
}

void UseRefreshExperienceBar(Game& game) {
#ifdef REALM_HAS_EXPERIENCE_BAR
  RefreshExperienceBar(game);
#else
  (void)game;  // Interim: the bar does not exist in this build yet.
#endif
}

}  // namespace realm
