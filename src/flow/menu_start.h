#pragma once
// The window's panels made at start-up, and the main menu's first showing.
namespace realm {

struct Game;

// Makes every panel of the main menu and of a game (main menu, difficulty panel, side panel
// with the inventory, bottom bar, system panel, tooltip, death panel, game-master panel), all
// hidden. Needs `Form1`.
void BuildGamePanels(Game& game);

// Start-up steps 5 and 6: fills the character list and shows it with the main menu.
void ShowCharacterList(Game& game);

}  // namespace realm
