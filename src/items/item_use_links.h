#pragma once
// The operations of other modules that item use and the death choices call, behind one seam:
// the bag, the side panel, the script's give and return-point commands, saving and the
// experience bar. Each forwards to its module when that module is part of the build; until
// then a plain interim body stands in (marked in the .cpp).
#include <string_view>

namespace realm {

struct Game;

// Empties an item slot and redraws what shows it.
void UseClearSlot(Game& game, int slot);
// Runs a "#give name count" line.
void UseGiveCommand(Game& game, std::string_view line);
// Hides the side panel with the inventory.
void UseCloseSidePanel(Game& game);
// Teleports the hero to his return point.
void UseGoToReturnPoint(Game& game);
// Saves the game.
void UseSaveGame(Game& game);
// Redraws the experience bar.
void UseRefreshExperienceBar(Game& game);

}  // namespace realm
