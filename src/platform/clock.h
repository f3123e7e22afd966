#pragma once
// The game's only source of time: a wrapping millisecond tick count and a sleep.
#include <cstdint>

namespace platform {

// A local calendar date and time of day.
struct LocalDateTime {
  int year = 0, month = 0, day = 0;  // month and day from 1
  int hour = 0, minute = 0, second = 0;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps around at 2^32 like the system tick count.
  virtual uint32_t TickCount() = 0;
  // Waits `ms` milliseconds (a manual clock advances instead of waiting).
  virtual void Sleep(uint32_t ms) = 0;
  // Seconds since local midnight, for seeding the random generator.
  virtual double SecondsSinceMidnight() = 0;
  // The local date and time, for names of files the game writes (screenshots).
  virtual LocalDateTime LocalNow() = 0;
};

// Real time: steady clock for ticks, wall clock for the time of day.
class SystemClock final : public Clock {
 public:
  uint32_t TickCount() override;
  void Sleep(uint32_t ms) override;
  double SecondsSinceMidnight() override;
  LocalDateTime LocalNow() override;
};

// Test clock: time moves only when told to (or when something sleeps).
class ManualClock final : public Clock {
 public:
  explicit ManualClock(uint32_t start = 0) : now_(start) {}
  uint32_t TickCount() override { return now_; }
  void Sleep(uint32_t ms) override {
    now_ += ms;
    slept_ += ms;
  }
  double SecondsSinceMidnight() override { return seconds_since_midnight; }
  LocalDateTime LocalNow() override { return local_now; }
  void Advance(uint32_t ms) { now_ += ms; }
  // Total milliseconds requested through Sleep since construction.
  uint64_t Slept() const { return slept_; }
  double seconds_since_midnight = 0;
  LocalDateTime local_now{2000, 1, 1, 0, 0, 0};

 private:
  uint32_t now_;
  uint64_t slept_ = 0;
};

}  // namespace platform
