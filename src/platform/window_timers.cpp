#include "platform/window.h"

namespace platform {

WindowTimers::Id WindowTimers::Add(uint32_t interval_ms, std::function<void()> callback) {
  const Id id = next_id_++;
  timers_.push_back(Timer{id, interval_ms, false, 0, std::move(callback)});
  return id;
}

WindowTimers::Timer* WindowTimers::FindTimer(Id id) {
  for (Timer& t : timers_)
    if (t.id == id) return &t;
  return nullptr;
}

const WindowTimers::Timer* WindowTimers::FindTimer(Id id) const {
  for (const Timer& t : timers_)
    if (t.id == id) return &t;
  return nullptr;
}

void WindowTimers::SetEnabled(Id id, bool enabled, uint32_t now) {
  if (Timer* t = FindTimer(id)) {
    t->enabled = enabled;
    t->started = now;
  }
}

void WindowTimers::SetInterval(Id id, uint32_t interval_ms, uint32_t now) {
  if (Timer* t = FindTimer(id)) {
    t->interval_ms = interval_ms;
    t->started = now;
  }
}

bool WindowTimers::Enabled(Id id) const {
  const Timer* t = FindTimer(id);
  return t && t->enabled;
}

uint32_t WindowTimers::Interval(Id id) const {
  const Timer* t = FindTimer(id);
  return t ? t->interval_ms : 0;
}

void WindowTimers::Run(uint32_t now) {
  // Index loop over the count at entry: callbacks may add timers (reallocating the vector).
  const size_t count = timers_.size();
  for (size_t i = 0; i < count; ++i) {
    Timer& t = timers_[i];
    if (!t.enabled || t.interval_ms == 0) continue;
    // Unsigned difference keeps working across the tick count's wrap.
    if (static_cast<uint32_t>(now - t.started) < t.interval_ms) continue;
    t.started = now;
    // Copy: the callback may add timers and move this one.
    std::function<void()> callback = t.callback;
    if (callback) callback();
  }
}

}  // namespace platform
