/*
 * Turns the text of an offset file into a table indexed by frame number, giving up at the first
 * bad pair.
 */
#include "render/sprite_offsets.h"

#include <optional>
#include <string>

#include "platform/fields.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace realm {

namespace {

// A field as a screen offset; nullopt when missing, not a number or far beyond any screen.
std::optional<int> NextOffset(platform::FieldReader& reader) {
  std::string field;
  if (!reader.Next(field)) return std::nullopt;
  const auto n = platform::CIntStrict(field);
  // The bound is 1048576 either way, so the cast to int below cannot overflow.
  constexpr long long kLimit = 1 << 20;
  if (!n || *n < -kLimit || *n > kLimit) return std::nullopt;
  return static_cast<int>(*n);
}

}  // namespace

std::vector<SpriteOffset> ParseSpriteOffsets(std::string_view bytes, int frames) {
  if (frames < 0) frames = 0;
  std::vector<SpriteOffset> out(static_cast<size_t>(frames) + 1);
  platform::FieldReader reader(bytes);
  for (int f = 1; f <= frames; ++f) {
    const auto x = NextOffset(reader);
    const auto y = NextOffset(reader);
    // Pairs carry no frame number, so after a bad field later pairs could belong to the wrong
    // frames.
    if (!x || !y) break;
    out[f] = SpriteOffset{*x, *y, true};
  }
  return out;
}

std::vector<SpriteOffset> ReadSpriteOffsets(const std::filesystem::path& file, int frames) {
  std::string bytes;
  // Drops whatever a failed read may have left, so no partial table is parsed.
  if (!platform::ReadWholeFile(file, bytes)) bytes.clear();
  return ParseSpriteOffsets(bytes, frames);
}

}  // namespace realm
