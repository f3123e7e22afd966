#include "render/draw_window.h"

#include "core/game.h"

namespace realm {
namespace {
struct DrawWindow {
  int col_first, col_last, row_first, row_last;
};
// By facing 0..7. Moving right uncovers a column on the left, and so on.
constexpr DrawWindow kByFacing[8] = {
    {0, 14, 0, 14},  {-1, 14, 0, 14}, {-1, 14, 0, 13}, {-1, 14, -1, 13},
    {0, 14, -1, 13}, {0, 15, -1, 13}, {0, 15, 0, 13},  {0, 15, 0, 14},
};
}  // namespace

void SetDrawWindow(Game& game) {
  WorldState& w = game.world;
  const DrawWindow& d = kByFacing[((w.Facing % 8) + 8) % 8];
  w.DrawColFirst = d.col_first;
  w.DrawColLast = d.col_last;
  w.DrawRowFirst = d.row_first;
  w.DrawRowLast = d.row_last;
}

}  // namespace realm
