#pragma once
// The game screen's mouse handlers and their wiring to the toolkit.
namespace realm {

struct Game;

// Mouse moved to (x, y) pixels of the game screen: the screen cell under the mouse, the item
// tooltip hidden, the top health bar showing a monster under (or just below) the mouse.
void OnGameScreenMouseMove(Game& game, int x, int y);

// A button went down at (x, y): left or right becomes held. The left button on a standing,
// living hero talks to an NPC under (or just below) the mouse, or drops the selected bag or
// belt item near the hero while the side panel is open.
void OnGameScreenMouseDown(Game& game, bool left, int x, int y);

// Any button released on the game screen: neither button is held any more.
void OnGameScreenMouseUp(Game& game);

// Routes the mouse of the control "GameScreen", the keys of "Form1" and the controller's
// buttons to the hero's handlers. Nothing for a control that does not exist.
void AttachHeroInput(Game& game);

}  // namespace realm
