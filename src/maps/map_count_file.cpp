/*
 * Reads a count from the first field of a text and ignores the rest; its range is not checked.
 */
#include "maps/map_count_file.h"

#include <string>

#include "platform/fields.h"
#include "platform/text.h"

namespace realm {

std::optional<long long> ReadSubMapCount(std::string_view gbk_bytes) {
  platform::FieldReader reader(gbk_bytes);
  std::string field;
  if (!reader.Next(field)) return std::nullopt;
  return platform::Nearest(platform::Val(field));
}

}  // namespace realm
