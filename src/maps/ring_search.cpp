/*
 * Walks square rings outward from a centre cell and offers each free cell to a callback. The
 * centre itself is not offered, as rings start at 1. Only the grid limits are checked on the way;
 * the sub-map's own size is a separate test left to the caller.
 */
#include "maps/ring_search.h"

#include "core/game.h"

namespace realm {

bool GroundCellFree(const Game& game, int x, int y, RingRule rule) {
  if (!OnGrid(x, y)) return false;
  const MapGrid& map = game.map;
  const int sub = game.world.SubMap;
  if (!map.Layer(sub, x, y, 2).IsEmpty()) return false;
  if (map.GroundItemGrid(x, y) != 0) return false;
  if (map.LayerStartsWith(sub, x, y, 3, "N")) return false;
  if (rule == RingRule::MonsterDrop && map.LayerStartsWith(sub, x, y, 3, "0")) return false;
  return true;
}

bool InsideSubMapForDrops(const Game& game, int x, int y) {
  const int sub = game.world.SubMap;
  // Guards the two lookups below, which use the sub-map as an index.
  if (!ValidSubMap(sub)) return false;
  const int width = game.map.SubMapWidth[sub];
  const int height = game.map.SubMapHeight[sub];
  return x >= 1 && x <= width - 1 && y >= 1 && y <= height - 1;
}

bool SearchRings(const Game& game, int cx, int cy, RingRule rule, const std::function<bool(int x, int y)>& take) {
  for (int r = 1; r <= kRingCount; ++r) {
    for (int x = cx - r; x <= cx + r; ++x) {
      for (int y = cy - r; y <= cy + r; ++y) {
        // Ring 2 scans 5 x 5 = 25 cells and keeps the 16 on its edge.
        const bool border = x == cx - r || x == cx + r || y == cy - r || y == cy + r;
        if (!border || !GroundCellFree(game, x, y, rule)) continue;
        if (!take(x, y)) return true;
      }
    }
  }
  // Also the result when no cell was free at all.
  return false;
}

}  // namespace realm
