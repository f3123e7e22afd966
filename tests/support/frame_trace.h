#pragma once
// What an actor shows through one action, pass by pass, for comparing whole frame sequences.
#include <climits>
#include <utility>
#include <vector>

namespace testsupport {

struct FrameTrace {
  std::vector<std::pair<int, int>> shown;  // (tick, sprite) on each pass where the sprite changed
  int ended_on = -1;                       // the tick on which the action ended (-1: still running after the passes)
  bool operator==(const FrameTrace&) const = default;
};

// Runs up to `passes` passes: `tick()` gives the tick the next pass runs with, `pass()` runs one,
// `sprite()` reads what the actor shows, `in_action()` says whether it is still in the action.
// The action ends on a pass after which the actor left it or its tick count started again.
template <class Tick, class Pass, class Sprite, class InAction>
FrameTrace TraceFrames(int passes, Tick tick, Pass pass, Sprite sprite, InAction in_action) {
  FrameTrace trace;
  int last = INT_MIN;
  for (int i = 0; i < passes; ++i) {
    const int now = tick();
    pass();
    if (sprite() != last) {
      last = sprite();
      trace.shown.emplace_back(now, last);
    }
    if (!in_action() || tick() != now + 1) {
      trace.ended_on = now;
      return trace;
    }
  }
  return trace;
}

}  // namespace testsupport
