#pragma once
// The rules' random draws and roundings, in the game's own terms.
#include <cstdint>

#include "platform/random.h"
#include "platform/text.h"

namespace realm {

// Int(r x n): one draw, floored (n may be 0 or negative; the result then is <= 0).
inline int DrawInt(platform::Random& random, int n) { return static_cast<int>(platform::IntFloor(random.Rnd() * n)); }

// Nearest(x) as a 32-bit whole number (halves to even).
inline int32_t NearestInt(double x) { return static_cast<int32_t>(platform::Nearest(x)); }

// Whole-number division rounding towards minus infinity, as the game's "\" on values >= 0.
inline int32_t FloorDiv(int32_t a, int32_t b) {
  if (b == 0) return 0;
  int32_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace realm
