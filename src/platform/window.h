#pragma once
// The window service: input events, polled key and mouse state, caption, full screen, text
// input for the input method. Positions are logical window pixels (800 x 600 for the game)
// whatever the real window size is.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx.h"

namespace platform {

// Keys the game knows, independent of any library's codes.
enum class Key : uint8_t {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  D0,
  D1,
  D2,
  D3,
  D4,
  D5,
  D6,
  D7,
  D8,
  D9,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Up,
  Down,
  Left,
  Right,
  Escape,
  Enter,
  Space,
  Tab,
  Backspace,
  Delete,
  Insert,
  Home,
  End,
  PageUp,
  PageDown,
  Shift,
  Control,
  Alt,
  Count  // number of keys; not a key
};
// The key for a letter 'A'..'Z' / 'a'..'z' or a digit '0'..'9'; Key::None otherwise.
Key KeyForChar(char c);
// Short English name of a key ("A", "F12", "Esc"), for logs and scenario files.
std::string_view KeyName(Key key);
// Inverse of KeyName, case-insensitive; Key::None when unknown.
Key KeyFromName(std::string_view name);

enum class MouseButton : uint8_t { None, Left, Right, Middle };

// Buttons of a game controller by their place on the common layout: A below, B right, X left,
// Y above; Up..Right are the pad's arrows.
enum class PadButton : uint8_t {
  None,
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  Up,
  Down,
  Left,
  Right,
  Count  // number of buttons; not a button
};
// English name of a pad button ("A", "Start", "LeftShoulder"); inverse, case-insensitive,
// PadButton::None when unknown.
std::string_view PadButtonName(PadButton button);
PadButton PadButtonFromName(std::string_view name);

// The left stick's axes, each -32768..32767, 0 when centred; +x right, +y down.
struct PadStickPosition {
  int x = 0, y = 0;
};
struct Event;
// A stick flicked towards a side works like that arrow for choosing among controls: this turns
// the stick's positions into PadButtonDown and, once it comes back, PadButtonUp of Up, Down,
// Left or Right. Pushed past kOn it flicks, back inside kOff it lets go, so a stick trembling
// near the threshold does not flick twice.
class StickFlicks {
 public:
  static constexpr int kOn = 16000, kOff = 8000;
  // Appends the presses and releases that moving the stick to `now` makes.
  void Update(PadStickPosition now, std::vector<Event>& out);

 private:
  int x_side_ = 0, y_side_ = 0;  // -1 left/up, +1 right/down, 0 none
};

enum class EventKind : uint8_t {
  MouseMove,      // x, y; buttons held in `held_left` / `held_right`
  MouseDown,      // x, y, button, clicks (2 for a double click)
  MouseUp,        // x, y, button
  Wheel,          // x, y of the mouse, wheel: + away from the user (scroll up), - towards
  KeyDown,        // key, repeat, shift
  KeyUp,          // key, shift
  TextInput,      // text: committed UTF-8 text (one or more characters, input-method output)
  TextEditing,    // text: the input method's composition in progress (empty: none)
  CloseRequest,   // the user asked to close the window
  PadButtonDown,  // pad_button; also an arrow flicked with the stick
  PadButtonUp,    // pad_button
};

struct Event {
  EventKind kind = EventKind::MouseMove;
  int x = 0, y = 0;
  MouseButton button = MouseButton::None;
  int clicks = 1;
  bool held_left = false, held_right = false;
  int wheel = 0;
  Key key = Key::None;
  bool repeat = false;
  bool shift = false;
  std::string text;
  PadButton pad_button = PadButton::None;
  bool from_stick = false;  // a pad arrow flicked with the stick, not pressed
};

class Window {
 public:
  virtual ~Window() = default;
  // Appends every pending event to `out` (in order) and updates the polled state.
  virtual void PollEvents(std::vector<Event>& out) = 0;
  // Whether a key / mouse button is held now, as of the last PollEvents.
  virtual bool IsKeyDown(Key key) const = 0;
  virtual bool IsMouseDown(MouseButton button) const = 0;
  // Last known mouse position in logical pixels.
  virtual Point MousePosition() const = 0;
  // The game controllers plugged in, as of the last PollEvents: whether any holds a button
  // (the stick's flicks are not held buttons), and the left stick pushed furthest. Nothing
  // held and a centred stick without a controller.
  virtual bool IsPadDown(PadButton) const { return false; }
  virtual PadStickPosition PadStick() const { return {}; }
  virtual void SetCaption(std::string_view utf8) = 0;
  virtual void SetFullScreen(bool full) = 0;
  virtual bool IsFullScreen() const = 0;
  // Starts/stops delivery of TextInput events (the input method follows); `area` is where
  // the edited text is, so the input method can place its candidate list near it.
  virtual void StartTextInput(Rect area) = 0;
  virtual void StopTextInput() = 0;
  // False for a headless window: nobody will ever produce input unless a test pushes it.
  virtual bool Interactive() const = 0;
  // Events (or scripted steps) a non-interactive window still has to hand out; a real
  // window answers 0 since the user may always act.
  virtual size_t PendingEvents() const { return 0; }

  // Presses handed out by PollEvents so far: key-downs that are not repeats, button-downs.
  // A wait compares two counts, so a press released again before anybody looked at the
  // polled state still counts. Unknown keys and buttons count 0.
  uint32_t PressCount(Key key) const;
  uint32_t PressCount(MouseButton button) const;
  uint32_t PressCount(PadButton button) const;

 protected:
  // Every implementation passes each event it hands out through here.
  void CountPress(const Event& e);

 private:
  std::array<uint32_t, static_cast<size_t>(Key::Count)> key_presses_{};
  std::array<uint32_t, 4> button_presses_{};
  std::array<uint32_t, static_cast<size_t>(PadButton::Count)> pad_presses_{};
};

// Window timers: each fires its callback when at least `interval_ms` have passed since it was
// started or last fired, checked only when Run is called (between passes). A timer fires at
// most once per Run however late it is (no catch-up). Interval 0 or disabled: never fires.
class WindowTimers {
 public:
  using Id = int;
  // Adds a timer (disabled until SetEnabled); returns its id (never 0).
  Id Add(uint32_t interval_ms, std::function<void()> callback);
  // Enabling restarts the interval from `now`; disabling stops it.
  void SetEnabled(Id id, bool enabled, uint32_t now);
  // Changing the interval restarts it from `now`.
  void SetInterval(Id id, uint32_t interval_ms, uint32_t now);
  bool Enabled(Id id) const;
  uint32_t Interval(Id id) const;
  // Fires every due timer in the order they were added. A callback may change any timer
  // (including its own) or add timers; added timers are first checked on the next Run.
  // `now` is a wrapping tick count.
  void Run(uint32_t now);

 private:
  struct Timer {
    Id id;
    uint32_t interval_ms;
    bool enabled;
    uint32_t started;
    std::function<void()> callback;
  };
  Timer* FindTimer(Id id);
  const Timer* FindTimer(Id id) const;
  std::vector<Timer> timers_;
  Id next_id_ = 1;
};

}  // namespace platform
