/*
 * Places a new effect in the first free entry. The type must not be 0, or the entry would still
 * count as free.
 */
#include "core/cell_effects.h"

#include "core/game.h"

namespace realm {

void StartCellEffect(Game& game, int type, int x, int y, int param) {
  for (int i = 1; i <= kCellEffectCount; ++i) {
    CellEffect& entry = game.combat.CellEffects[i];
    if (entry.Type != 0) continue;
    entry = CellEffect{type, x, y, 0, param};
    return;
  }
}

}  // namespace realm
