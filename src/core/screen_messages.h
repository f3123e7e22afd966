#pragma once
// The coloured message lines in the top-left corner of the game screen.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace realm {

struct Game;

inline constexpr int kScreenMessageCount = 20;  // lines 1..20
inline constexpr int kScreenMessageLife = 130;  // passes a new line stays

struct ScreenMessage {
  uint8_t R = 0, G = 0, B = 0;  // its colour
  std::string Text;
  int Life = 0;  // passes left; 0 = free line
};

// Lines [1..20]; [0] is never used. Kept packed from line 1 by AgeMessages.
using ScreenMessageList = std::array<ScreenMessage, kScreenMessageCount + 1>;

// Puts `text` into the first free line with a full life; dropped when all 20 are busy.
void PostMessage(Game& game, std::string_view text, uint8_t r, uint8_t g, uint8_t b);

// Once per pass: every line loses one pass of life; a line reaching 1 is removed and the
// later lines move up, so the list keeps its order and stays packed.
void AgeMessages(Game& game);
// The same rule on a bare list of lines.
void AgeMessages(ScreenMessageList& lines);

}  // namespace realm
