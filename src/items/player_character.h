#pragma once
// The hero's record.
#include <cstdint>

namespace realm {

// Filled in by the character work.
struct PlayerCharacter {
  int32_t Money = 0;  // gold carried
};

}  // namespace realm
