#pragma once
// Sprite offset files (".zb"): whole numbers in the delimited-field syntax, read in pairs
// (x, then y), one pair per frame in frame order. A frame whose pair is missing or not a
// number has no offset, and a sprite without an offset is not drawn.
#include <filesystem>
#include <string_view>
#include <vector>

#include "core/sprite_offset.h"

namespace realm {

// Offsets for frames 1..`frames` from the bytes of a ".zb" file; the result has frames + 1
// entries, entry 0 unused. Numbers are rounded to the nearest whole number (halves to even).
// Reading stops at the first pair that is incomplete or not numeric: that frame and every
// later one have no offset.
std::vector<SpriteOffset> ParseSpriteOffsets(std::string_view bytes, int frames);

// Same, from a file; a file that cannot be read gives frames + 1 entries without offsets.
std::vector<SpriteOffset> ReadSpriteOffsets(const std::filesystem::path& file, int frames);

}  // namespace realm
