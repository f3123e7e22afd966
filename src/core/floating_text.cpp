/*
 * Keeps rising texts in a fixed list where Rise 0 marks a free entry; with none free, the text is
 * dropped.
 */
#include "core/floating_text.h"

#include "core/game.h"

namespace realm {

void AddFloatingText(Game& game, std::string_view text, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
  for (int i = 1; i <= kFloatingTextCount; ++i) {
    FloatingText& entry = game.combat.FloatingTexts[i];
    if (entry.Rise != 0) continue;
    // Rise starts at 1, which marks the entry as taken.
    entry = FloatingText{x, y, r, g, b, std::string(text), 1};
    return;
  }
}

void FloatOverHero(Game& game, std::string_view text, uint8_t r, uint8_t g, uint8_t b) {
  AddFloatingText(game, text, HeroGridX(game.world) - 1, HeroGridY(game.world) - 1, r, g, b);
}

}  // namespace realm
