#pragma once
// Short animations at a cell or at a fixed screen point: level gain, a spell's closing flash,
// paralysis, a ranged monster's shot, the spirit's appearance, the spirit shape.
#include <array>
#include <cstdint>

namespace realm {

struct Game;

inline constexpr int kCellEffectCount = 20;  // entries 1..20

struct CellEffect {
  int32_t Type = 0;      // kind; 0 = free entry
  int32_t X = 0, Y = 0;  // display cell (map cell minus 1) or screen cell, by kind
  int32_t Count = 0;     // frames drawn so far
  int32_t Param = 0;     // kind-dependent extra (paralysis phase, spirit number)
};

// Entries [1..20]; [0] is never used.
using CellEffectList = std::array<CellEffect, kCellEffectCount + 1>;

// The first free entry takes the values with Count 0; ignored when all 20 are busy.
void StartCellEffect(Game& game, int type, int x, int y, int param = 0);

}  // namespace realm
