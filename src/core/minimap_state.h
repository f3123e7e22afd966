#pragma once
// The minimap box's state, kept in the map grid; maps/minimap.h places and loads it.
#include <string>

namespace realm {

// What the minimap image shows and where it sits inside its 100 x 100 box (pixels).
struct MinimapState {
  std::string Picture;  // game path of the shown picture ("map\0301.dat"); empty = cleared
  int Left = 0;
  int Top = 0;
};

}  // namespace realm
