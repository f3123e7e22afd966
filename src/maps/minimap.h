#pragma once
// The minimap box's picture and its place while the hero moves.
#include <string>

#include "core/minimap_state.h"

namespace realm {

struct Game;

// Game path of the minimap picture of main map `main_map`, sub-map `sub_map` ("map\0301.dat").
std::string MinimapPicturePath(int main_map, int sub_map);
// Shows the current sub-map's minimap picture; clears it, logging why, when missing or unreadable.
void LoadMinimapPicture(Game& game);
// Puts the minimap image at (10 - 5 * ViewX, 10 - 5 * ViewY) so the hero's cell sits at the
// box's centre mark.
void PlaceMinimap(Game& game);

}  // namespace realm
