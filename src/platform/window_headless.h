#pragma once
// A window without a screen: tests push events, PollEvents hands them out in order. The polled
// key and button state follows the events as they are handed out (like a real window), and can
// also be set directly for "held at this moment" checks.
#include <array>
#include <deque>

#include "platform/window.h"

namespace platform {

class HeadlessWindow final : public Window {
 public:
  void PollEvents(std::vector<Event>& out) override;
  bool IsKeyDown(Key key) const override;
  bool IsMouseDown(MouseButton button) const override;
  Point MousePosition() const override { return mouse_; }
  bool IsPadDown(PadButton button) const override;
  PadStickPosition PadStick() const override { return stick_; }
  void SetCaption(std::string_view utf8) override { caption_ = std::string(utf8); }
  void SetFullScreen(bool full) override { full_screen_ = full; }
  bool IsFullScreen() const override { return full_screen_; }
  void StartTextInput(Rect area) override {
    text_input_ = true;
    text_area_ = area;
  }
  void StopTextInput() override { text_input_ = false; }
  bool Interactive() const override { return false; }
  size_t PendingEvents() const override { return queue_.size(); }

  // --- for tests ----------------------------------------------------------------------------
  void Push(Event e) { queue_.push_back(std::move(e)); }
  void PushKey(Key key, bool down);
  // Key down then key up.
  void PushKeyPress(Key key);
  void PushMouseMove(int x, int y);
  void PushMouseDown(int x, int y, MouseButton button = MouseButton::Left, int clicks = 1);
  void PushMouseUp(int x, int y, MouseButton button = MouseButton::Left);
  // Down then up at the same point.
  void PushClick(int x, int y, MouseButton button = MouseButton::Left);
  void PushText(std::string_view utf8);
  void PushClose();
  void PushPadButton(PadButton button, bool down);
  // Moves the stick now and queues the arrow flicks the move makes.
  void MovePadStick(PadStickPosition to);
  // Sets the polled state without an event.
  void HoldKey(Key key, bool down) { keys_[static_cast<size_t>(key)] = down; }
  void HoldMouse(MouseButton button, bool down);
  size_t Pending() const { return queue_.size(); }
  const std::string& Caption() const { return caption_; }
  bool TextInputActive() const { return text_input_; }
  Rect TextInputArea() const { return text_area_; }

 private:
  void Track(const Event& e);
  std::deque<Event> queue_;
  std::array<bool, static_cast<size_t>(Key::Count)> keys_{};
  bool left_ = false, right_ = false, middle_ = false;
  std::array<bool, static_cast<size_t>(PadButton::Count)> pad_{};
  PadStickPosition stick_;
  StickFlicks flicks_;
  Point mouse_;
  std::string caption_;
  bool full_screen_ = false;
  bool text_input_ = false;
  Rect text_area_;
};

}  // namespace platform
