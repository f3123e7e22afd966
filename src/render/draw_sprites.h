#pragma once
// Small drawing helpers shared by the frame's passes.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/world_state.h"
#include "platform/gfx.h"

namespace realm {

struct Game;

// A channel value clamped to 0..255.
inline uint8_t ClampByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
inline platform::Color ToColor(const Rgba& c) { return platform::Color{c.r, c.g, c.b, c.a}; }
inline platform::Color Opaque(int r, int g, int b) {
  return platform::Color{ClampByte(r), ClampByte(g), ClampByte(b), 255};
}

// Frame `frame` of monster picture `picture` at its offset from (x, y); nothing when the frame,
// its image or its offset is missing.
void DrawMonsterSprite(Game& game, int picture, int frame, int x, int y, platform::Color colour);
// The object of a layer-2 text: pack from its first character (1..4), image from its last four;
// drawn at (x, y) in the object colour. Any other first character draws nothing.
void DrawLayerObject(Game& game, const std::string& object, int x, int y);
// Interface image 9..15 of "\date\game" (None when missing or out of range).
platform::TextureId InterfaceTexture(const Game& game, int record);
// Digit image 0..10 (10 is the word MISS); None when missing or out of range.
platform::TextureId DigitTexture(const Game& game, int digit);
// Pixels of a monster's health bar `full` wide: hp / max x full, rounded; 0 when max is not
// positive.
int BarWidth(int hp, int max, int full);

}  // namespace realm
