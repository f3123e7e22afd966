#pragma once
// The count file of a main map ("\map\" + n + ".Mxx"): its first field is the number of
// sub-maps.
#include <optional>
#include <string_view>

namespace realm {

// The first field of the file's bytes as a whole number (rounded; a text that is not a number
// reads as 0); nothing when the file holds no field at all.
std::optional<long long> ReadSubMapCount(std::string_view gbk_bytes);

}  // namespace realm
