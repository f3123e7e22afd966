#pragma once
// Minimap pictures ("map\NNSS.dat"): 5 x 5 pixels per cell with cell (1, 1) at the top-left.
#include "canvas.h"
#include "map_layout.h"

namespace worldgen {

constexpr int kMinimapCell = 5;

// The minimap of a sub-map: floors by kind, solid objects and walls darker, NPCs yellow,
// teleports white; cells without a floor black.
Canvas DrawMinimap(const SubMapData& sub);

}  // namespace worldgen
