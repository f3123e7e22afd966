#include "flow/menu_start.h"

#include "combat/hero_death_panel.h"
#include "combat/skill_panel.h"
#include "core/control_names.h"
#include "core/game.h"
#include "flow/game_start.h"
#include "core/hero_controls.h"
#include "gm/cheat_panel.h"
#include "items/inventory_panel.h"
#include "items/npc_services.h"
#include "maps/full_map_window.h"
#include "maps/map_screen.h"
#include "maps/minimap_box.h"
#include "saves/character_list.h"
#include "saves/help_panel.h"
#include "saves/key_bindings_panel.h"
#include "saves/leftover_files.h"
#include "flow/main_menu.h"
#include "saves/system_panel.h"
#include "script/npc_dialog.h"

namespace realm {

void BuildGamePanels(Game& game) {
  // The frame, the minimap and the backdrop first: every panel lies in front of them.
  BuildFramePictures(game);
  BuildMinimapBox(game);
  BuildFullMapWindow(game);
  BuildMainMenu(game);
  BuildDifficultyPanel(game);
  BuildInventoryPanel(game);
  BuildSkillPanel(game);
  BuildSystemPanel(game);
  BuildKeyBindingsPanel(game);
  BuildHelpPanel(game);
  BuildServicePanels(game);
  // The story of a monster's death shows on the dialog panel, NPC talked to or not.
  BuildDialogPanel(game);
  BuildCheatPanel(game);
  BuildDeathPanel(game);
}

void ShowCharacterList(Game& game) {
  RemoveLeftoverFiles(game);
  ListCharacters(game);
  ShowControl(game, kMainMenu, true);
  ShowControl(game, kCharacterList, true);
}

}  // namespace realm
