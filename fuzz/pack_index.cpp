// Fuzzes the pack index reader and the sprite offset reader with arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "render/packs.h"
#include "render/sprite_offsets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first byte picks a record so deep and shallow records are both reached.
  const int first = size > 0 ? data[0] : 1;
  for (int record : {first - 8, 1, 2, first, first * 37}) {
    const auto range = realm::ReadIndexRecord(bytes, record);
    if (range && (range->end <= range->start || range->Size() > realm::kMaxPackImageBytes)) __builtin_trap();
  }
  const auto offsets = realm::ParseSpriteOffsets(bytes, 280);
  if (offsets.size() != 281) __builtin_trap();
  return 0;
}
