#pragma once
// The 26 snow flakes of the blizzard spell.
#include <array>
#include <cstdint>

namespace realm {

inline constexpr int kSnowFlakeCount = 26;  // flakes 0..25

struct SnowFlake {
  int32_t X = 0, Y = 0;  // screen position in pixels
  int32_t Picture = 1;   // flake picture 1..3
};

using SnowFlakes = std::array<SnowFlake, kSnowFlakeCount>;

}  // namespace realm
