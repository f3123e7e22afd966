#pragma once
// The rising numbers over the map: damage, healing, "MISS".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace realm {

struct Game;

inline constexpr int kFloatingTextCount = 25;  // entries 1..25

struct FloatingText {
  int32_t X = 0, Y = 0;         // display cell: the map cell minus 1 in both axes
  uint8_t R = 0, G = 0, B = 0;  // its colour
  std::string Text;
  int32_t Rise = 0;  // pixels risen so far; 0 = free entry
};

// Entries [1..25]; [0] is never used.
using FloatingTextList = std::array<FloatingText, kFloatingTextCount + 1>;

// Puts the text into the first free entry with Rise 1; dropped when all 25 are busy.
// (x, y) is the display cell: map cell minus 1.
void AddFloatingText(Game& game, std::string_view text, int x, int y, uint8_t r, uint8_t g, uint8_t b);

// The same over the hero's own cell (its display cell: the hero's map cell minus 1).
void FloatOverHero(Game& game, std::string_view text, uint8_t r, uint8_t g, uint8_t b);

}  // namespace realm
