#pragma once
// The game-master panel behind the Home key.
namespace realm {

struct Game;

// Switches cheat mode on (once, after its notice) and shows or hides the panel.
void ToggleCheatPanel(Game& game);

}  // namespace realm
