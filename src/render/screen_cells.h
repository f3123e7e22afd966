#pragma once
// Screen cells of the game screen and what they show: the grid cell under a screen cell, the
// pixel a map-anchored thing is drawn at, and the layer texts read while drawing.
#include <string>

#include "core/cell_size.h"
#include "core/game.h"

namespace realm {

// The hero's screen cell and the pixel he is drawn from (without the scroll).
inline constexpr int kHeroCol = 7;
inline constexpr int kHeroRow = 7;
inline constexpr int kHeroPixelX = kHeroCol * kCellWidth;
inline constexpr int kHeroPixelY = kHeroRow * kCellHeight;

// Grid column / row shown by screen column c / row r.
inline int GridXOf(const WorldState& w, int c) { return w.ViewX + c + 1; }
inline int GridYOf(const WorldState& w, int r) { return w.ViewY + r + 1; }
// Pixel of screen cell (c, r) with the map scroll applied.
inline int CellPixelX(const WorldState& w, int c) { return kCellWidth * c + w.ScrollX; }
inline int CellPixelY(const WorldState& w, int r) { return kCellHeight * r + w.ScrollY; }

// Layer `layer` of grid cell (gx, gy) of the current sub-map ("" outside the grid).
inline std::string LayerAt(const Game& game, int gx, int gy, int layer) {
  return game.map.LayerText(game.world.SubMap, gx, gy, layer);
}

}  // namespace realm
