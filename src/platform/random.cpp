#include "platform/random.h"

#include <cmath>

#include "platform/saturating.h"

namespace platform {

int Random::Roll(int a, int b) {
  // The span is taken in 64 bits: Roll(INT_MIN, INT_MAX) must not overflow.
  const double span = static_cast<double>(int64_t{b} - int64_t{a} + 1);
  return SaturateToInt32(static_cast<int64_t>(std::floor(Rnd() * span)) + int64_t{a});
}

bool Random::Chance(int k, int n) { return static_cast<int>(std::floor(Rnd() * n)) < k; }

double SystemRandom::Rnd() {
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  // Top 53 bits give a double in [0, 1).
  return static_cast<double>(state_ >> 11) * (1.0 / 9007199254740992.0);
}

void SystemRandom::Seed(double seconds) {
  state_ = static_cast<uint64_t>(seconds * 1000.0) ^ 0x9E3779B97F4A7C15ULL;
  Rnd();
}

double ScriptedRandom::Rnd() {
  ++count_;
  if (draws_.empty()) return fallback_;
  double r = draws_.front();
  draws_.pop_front();
  return r;
}

}  // namespace platform
