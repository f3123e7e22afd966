#pragma once
// The minimap box on the game screen: `Pminimap` with the picture `Iminimap`, the hero's red
// mark `Line1` and the small toggle `Image1`.

namespace realm {

struct Game;

// Creates the box on Form1, hidden until a map is shown, at the place the minimap option
// gives; nothing without the toolkit, without Form1 or when it exists already.
void BuildMinimapBox(Game& game);
// `Image1`: moves the box between its shown and its tucked place; the option stays as it is.
void ToggleMinimapBox(Game& game);

}  // namespace realm
