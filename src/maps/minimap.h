#pragma once
// The minimap box's picture and its place while the hero moves.
#include <string>

namespace realm {

struct Game;

// What the minimap image shows and where it sits inside its 100 x 100 box (pixels).
struct MinimapState {
  std::string Picture;  // game path of the shown picture ("map\0301.dat"); empty = cleared
  int Left = 0;
  int Top = 0;
};

// Game path of the minimap picture of main map `main_map`, sub-map `sub_map` ("map\0301.dat").
std::string MinimapPicturePath(int main_map, int sub_map);
// Shows the current sub-map's minimap picture; clears it, logging why, when missing or unreadable.
void LoadMinimapPicture(Game& game);
// Puts the minimap image at (10 - 5 * ViewX, 10 - 5 * ViewY) so the hero's cell sits at the
// box's centre mark.
void PlaceMinimap(Game& game);

}  // namespace realm
