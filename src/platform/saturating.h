#pragma once
// Overflow-safe whole-number arithmetic for values that come from outside (saves, tables,
// scripts): results are held to the 32-bit range instead of wrapping.
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

inline constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();
inline constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();

// `v` held to the 32-bit range.
constexpr int32_t SaturateToInt32(int64_t v) {
  return v < kInt32Min ? kInt32Min : v > kInt32Max ? kInt32Max : static_cast<int32_t>(v);
}

// a + b held to the 32-bit range, for any 64-bit b.
constexpr int32_t SaturatingAdd(int32_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(int64_t{a}, b, &sum)) return b < 0 ? kInt32Min : kInt32Max;
  return SaturateToInt32(sum);
}

// a + b held to the 64-bit range.
constexpr int64_t SaturatingAdd64(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum))
    return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return sum;
}

// A real number cut toward zero (as a cast would) and held to the 32-bit range; NaN gives 0.
inline int32_t TruncateToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v <= static_cast<double>(kInt32Min)) return kInt32Min;
  if (v >= static_cast<double>(kInt32Max)) return kInt32Max;
  return static_cast<int32_t>(v);
}

}  // namespace platform
