#pragma once
// The ring search that finds free cells for items laid on the ground around a centre cell.
#include <cstdint>
#include <functional>

namespace realm {

struct Game;

enum class RingRule : uint8_t {
  MonsterDrop,  // also refuses a marker beginning with "0"
  NearHero,     // the hero's own drops
};

inline constexpr int kRingCount = 10;

// True when (x, y) of the current sub-map may take a ground item under `rule`: no object,
// no ground item, a marker not beginning with "N" (nor "0" for monster drops). Cells off the
// 200 x 200 grid are never free.
bool GroundCellFree(const Game& game, int x, int y, RingRule rule);

// True when (x, y) lies inside the current sub-map as the drops count it: column 1 to
// width - 1, row 1 to height - 1.
bool InsideSubMapForDrops(const Game& game, int x, int y);

// Walks rings 1..10 around (cx, cy): for each ring, columns cx - r .. cx + r, for each
// column rows cy - r .. cy + r, only the cells on the ring's border. Calls `take` with every
// free cell in that order until it returns false. Returns true when `take` asked to stop.
bool SearchRings(const Game& game, int cx, int cy, RingRule rule, const std::function<bool(int x, int y)>& take);

}  // namespace realm
