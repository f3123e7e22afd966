#pragma once
// The game's one random generator. Rules draw through Rnd/Roll/Chance in a fixed order, so a
// scripted sequence in a test fixes every outcome.
#include <cstdint>
#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

class Random {
 public:
  virtual ~Random() = default;
  // Uniform draw in [0, 1).
  virtual double Rnd() = 0;
  // Reseeds from seconds since midnight (a scripted sequence ignores it).
  virtual void Seed(double seconds) = 0;

  // Int(r * (b - a + 1)) + a: a whole number in a..b, one draw; computed in 64 bits, so any
  // a..b works.
  int Roll(int a, int b);
  // Succeeds when Int(r * n) < k, one draw.
  bool Chance(int k, int n);
};

// Deterministic generator for play: a 64-bit linear congruential sequence.
class SystemRandom final : public Random {
 public:
  explicit SystemRandom(double seed_seconds = 0) { Seed(seed_seconds); }
  double Rnd() override;
  void Seed(double seconds) override;

 private:
  uint64_t state_ = 0;
};

// Test generator: hands out the given draws in order, then `fallback` forever.
class ScriptedRandom final : public Random {
 public:
  explicit ScriptedRandom(std::vector<double> draws = {}, double fallback = 0.0)
      : draws_(draws.begin(), draws.end()), fallback_(fallback) {}
  double Rnd() override;
  void Seed(double) override {}
  void Push(double r) { draws_.push_back(r); }
  // Draws made so far (scripted or fallback).
  int DrawCount() const { return count_; }
  // Draws still queued.
  size_t Remaining() const { return draws_.size(); }

 private:
  std::deque<double> draws_;
  double fallback_;
  int count_ = 0;
};

}  // namespace platform
