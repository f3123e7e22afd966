/*
 * Feeds tests a window with no screen behind it. The Push methods build events and append them to
 * one queue without touching the polled key, button or pointer state. PollEvents later empties
 * that queue in order and runs each event through Track, which counts presses and updates the
 * polled state. So a test that pushes a key sees it as down after the next poll, unless it sets
 * the state directly with HoldKey or HoldMouse.
 */
#include "platform/window_headless.h"

namespace platform {

void HeadlessWindow::Track(const Event& e) {
  CountPress(e);
  switch (e.kind) {
    case EventKind::KeyDown: keys_[static_cast<size_t>(e.key)] = true; break;
    case EventKind::KeyUp: keys_[static_cast<size_t>(e.key)] = false; break;
    case EventKind::MouseDown: HoldMouse(e.button, true); break;
    case EventKind::MouseUp: HoldMouse(e.button, false); break;
    default: break;
  }
  // Flicks of the stick are not held buttons.
  if ((e.kind == EventKind::PadButtonDown || e.kind == EventKind::PadButtonUp) && !e.from_stick)
    pad_[static_cast<size_t>(e.pad_button)] = e.kind == EventKind::PadButtonDown;
  // Other kinds of event leave the pointer where it was, since their x and y were not filled in as
  // a position.
  if (e.kind == EventKind::MouseMove || e.kind == EventKind::MouseDown || e.kind == EventKind::MouseUp ||
      e.kind == EventKind::Wheel)
    mouse_ = Point{e.x, e.y};
}

void HeadlessWindow::PollEvents(std::vector<Event>& out) {
  while (!queue_.empty()) {
    // Track has to read the event before the next line moves it out; afterwards its contents can
    // no longer be relied on.
    Track(queue_.front());
    out.push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
}

bool HeadlessWindow::IsKeyDown(Key key) const {
  const auto i = static_cast<size_t>(key);
  // The cast to size_t turns a negative value into a huge index, so one comparison covers both
  // ends of the range.
  return i < keys_.size() && keys_[i];
}

bool HeadlessWindow::IsPadDown(PadButton button) const {
  const auto i = static_cast<size_t>(button);
  return i < pad_.size() && pad_[i];
}

void HeadlessWindow::PushPadButton(PadButton button, bool down) {
  Event e;
  e.kind = down ? EventKind::PadButtonDown : EventKind::PadButtonUp;
  e.pad_button = button;
  Push(std::move(e));
}

void HeadlessWindow::MovePadStick(PadStickPosition to) {
  // The polled position changes at once, while the flicks wait in the queue for PollEvents. Small
  // moves may queue nothing, because flicks_ remembers which side the stick was already on.
  stick_ = to;
  std::vector<Event> flicks;
  flicks_.Update(to, flicks);
  for (Event& e : flicks) Push(std::move(e));
}

bool HeadlessWindow::IsMouseDown(MouseButton button) const {
  switch (button) {
    case MouseButton::Left: return left_;
    case MouseButton::Right: return right_;
    case MouseButton::Middle: return middle_;
    default: return false;
  }
}

void HeadlessWindow::HoldMouse(MouseButton button, bool down) {
  switch (button) {
    case MouseButton::Left: left_ = down; break;
    case MouseButton::Right: right_ = down; break;
    case MouseButton::Middle: middle_ = down; break;
    default: break;
  }
}

void HeadlessWindow::PushKey(Key key, bool down) {
  Event e;
  e.kind = down ? EventKind::KeyDown : EventKind::KeyUp;
  e.key = key;
  Push(std::move(e));
}

void HeadlessWindow::PushKeyPress(Key key) {
  PushKey(key, true);
  PushKey(key, false);
}

void HeadlessWindow::PushMouseMove(int x, int y) {
  Event e;
  e.kind = EventKind::MouseMove;
  e.x = x;
  e.y = y;
  e.held_left = left_;
  // Start from the polled state, then replay the queued presses over it. With left_ false and a
  // left MouseDown still in the queue, the move says held_left is true, as it will be when the
  // move is handed out.
  e.held_right = right_;
  // The held flags follow the queued presses, not only the ones already handed out.
  for (const Event& q : queue_) {
    if (q.kind == EventKind::MouseDown || q.kind == EventKind::MouseUp) {
      const bool down = q.kind == EventKind::MouseDown;
      if (q.button == MouseButton::Left) e.held_left = down;
      if (q.button == MouseButton::Right) e.held_right = down;
    }
  }
  Push(std::move(e));
}

void HeadlessWindow::PushMouseDown(int x, int y, MouseButton button, int clicks) {
  Event e;
  e.kind = EventKind::MouseDown;
  e.x = x;
  e.y = y;
  e.button = button;
  e.clicks = clicks;
  Push(std::move(e));
}

void HeadlessWindow::PushMouseUp(int x, int y, MouseButton button) {
  Event e;
  e.kind = EventKind::MouseUp;
  e.x = x;
  e.y = y;
  e.button = button;
  Push(std::move(e));
}

void HeadlessWindow::PushClick(int x, int y, MouseButton button) {
  PushMouseDown(x, y, button);
  PushMouseUp(x, y, button);
}

void HeadlessWindow::PushText(std::string_view utf8) {
  Event e;
  e.kind = EventKind::TextInput;
  e.text = std::string(utf8);
  Push(std::move(e));
}

void HeadlessWindow::PushClose() {
  Event e;
  e.kind = EventKind::CloseRequest;
  Push(std::move(e));
}

}  // namespace platform
