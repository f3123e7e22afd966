#pragma once
// Where a sprite frame is drawn from its cell, as the offset tables give it; render/
// sprite_offsets.h reads the tables.

namespace realm {

// Pixel offset of a frame from its anchor; `present` is false when the file gave none.
struct SpriteOffset {
  int x = 0;
  int y = 0;
  bool present = false;
  bool operator==(const SpriteOffset&) const = default;
};

}  // namespace realm
