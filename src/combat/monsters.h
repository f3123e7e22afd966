#pragma once
// The monster pass: every live monster within the square around the hero runs its small state
// machine (idle, walk, chase, attack, pause, being hit, dying) once per pass.
#include "core/monster_slot.h"

namespace realm {

struct Game;

// The scanned square: offsets -11..+9 from the hero's cell in both axes.
inline constexpr int kScanFirst = -11;
inline constexpr int kScanLast = 9;

// One monster pass. Scans rows from the top, cells from the left, and visits a monster each
// time its code is met (so one that stepped right or down into a later cell is visited again).
// Cells off the 200 x 200 grid are skipped. Some events end the pass at once.
void TickMonsters(Game& game);

// Advances a walking monster's pixel offset one step in its Dir: 6 pixels across, 4 up or down.
void StepOffset(MonsterSlot& slot);

// Direction from a cell to another that lies (dx, dy) away, by the signs of dx and dy;
// -1 when both are 0.
int DirectionBySigns(int dx, int dy);

}  // namespace realm
