// Feeds arbitrary bytes to the sprite offset reader that reads the ".zb" files of heroes,
// weapons, NPCs and monsters and the spell effects' "xy.txt", for the frame counts those use.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "render/sprite_offsets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (int frames : {0, 1, 8, 56, 120, 400}) {
    const auto offsets = realm::ParseSpriteOffsets(bytes, frames);
    if (offsets.size() != static_cast<size_t>(frames) + 1) __builtin_trap();
    // Once a frame has no offset, no later one has.
    bool gap = false;
    for (size_t f = 1; f < offsets.size(); ++f) {
      if (gap && offsets[f].present) __builtin_trap();
      gap |= !offsets[f].present;
    }
  }
  return 0;
}
