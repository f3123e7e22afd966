// Names of the game's keys and pad buttons, for logs and scenario files, the stick's flicks,
// and the window's count of presses.
#include <array>
#include <cctype>

#include "platform/window.h"

namespace platform {
namespace {

// The position in this table is the key's numeric value, and KeyName indexes it directly. A new
// Key needs its name at the same place here, or the names after it shift to the wrong keys.
constexpr std::array<std::string_view, static_cast<size_t>(Key::Count)> kNames = {
    "None", "A",   "B",      "C",        "D",     "E",       "F",     "G",     "H",   "I",         "J",      "K",
    "L",    "M",   "N",      "O",        "P",     "Q",       "R",     "S",     "T",   "U",         "V",      "W",
    "X",    "Y",   "Z",      "0",        "1",     "2",       "3",     "4",     "5",   "6",         "7",      "8",
    "9",    "F1",  "F2",     "F3",       "F4",    "F5",      "F6",    "F7",    "F8",  "F9",        "F10",    "F11",
    "F12",  "Up",  "Down",   "Left",     "Right", "Esc",     "Enter", "Space", "Tab", "Backspace", "Delete", "Insert",
    "Home", "End", "PageUp", "PageDown", "Shift", "Control", "Alt"};

// Indexed by the PadButton value in the same way, so the order has to follow the enum.
constexpr std::array<std::string_view, static_cast<size_t>(PadButton::Count)> kPadNames = {
    "None",          "A",  "B",    "X",    "Y",    "Back", "Start", "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "Up", "Down", "Left", "Right"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // Going through unsigned char matters: std::tolower is undefined for a negative char, which
  // bytes above 127 can be.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

// Works by offset, so it relies on the letters and the digits each being consecutive in Key. 'c'
// becomes 'C', which is 2 past 'A' and gives Key::A + 2. Other characters give Key::None.
Key KeyForChar(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
  if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::D0) + (c - '0'));
  return Key::None;
}

std::string_view KeyName(Key key) {
  const auto i = static_cast<size_t>(key);
  return i < kNames.size() ? kNames[i] : "None";
}

// The table is searched first, then a few longer or alternative spellings of names it holds in
// another form. The search starts at 1 because "None" gives Key::None at the end anyway, the same
// as an unknown name.
Key KeyFromName(std::string_view name) {
  for (size_t i = 1; i < kNames.size(); ++i)
    if (SameIgnoringCase(kNames[i], name)) return static_cast<Key>(i);
  if (SameIgnoringCase(name, "Escape")) return Key::Escape;
  if (SameIgnoringCase(name, "Return")) return Key::Enter;
  if (SameIgnoringCase(name, "Ctrl")) return Key::Control;
  return Key::None;
}

std::string_view PadButtonName(PadButton button) {
  const auto i = static_cast<size_t>(button);
  return i < kPadNames.size() ? kPadNames[i] : "None";
}

PadButton PadButtonFromName(std::string_view name) {
  for (size_t i = 1; i < kPadNames.size(); ++i)
    if (SameIgnoringCase(kPadNames[i], name)) return static_cast<PadButton>(i);
  return PadButton::None;
}

namespace {

// The from_stick mark lets HeadlessWindow::Track tell a flick from a real button, so a flick does
// not show up as a held pad button.
void PadEvent(EventKind kind, PadButton button, std::vector<Event>& out) {
  Event e;
  e.kind = kind;
  e.pad_button = button;
  e.from_stick = true;
  out.push_back(e);
}

// Turns one stick axis into button presses. side is the direction now pressed: -1, 0 or 1.
// Pressing takes kOn and letting go depends on kOff, two separate limits, and side carries the
// state between calls.
void FlickAxis(int value, int& side, PadButton minus, PadButton plus, std::vector<Event>& out) {
  // value * side is how far the stick still leans towards the pressed side. With side -1 and value
  // -9000 it is 9000; swung over to 9000 it is -9000, which counts as let go.
  if (side != 0 && value * side < StickFlicks::kOff) {
    PadEvent(EventKind::PadButtonUp, side < 0 ? minus : plus, out);
    side = 0;
  }
  // A second if rather than an else: a stick thrown from one side to the other in one update sends
  // the release and then the opposite press.
  if (side == 0 && (value <= -StickFlicks::kOn || value >= StickFlicks::kOn)) {
    side = value < 0 ? -1 : 1;
    PadEvent(EventKind::PadButtonDown, side < 0 ? minus : plus, out);
  }
}

}  // namespace

void StickFlicks::Update(PadStickPosition now, std::vector<Event>& out) {
  FlickAxis(now.x, x_side_, PadButton::Left, PadButton::Right, out);
  FlickAxis(now.y, y_side_, PadButton::Up, PadButton::Down, out);
}

uint32_t Window::PressCount(Key key) const {
  const auto i = static_cast<size_t>(key);
  return i < key_presses_.size() ? key_presses_[i] : 0;
}

uint32_t Window::PressCount(PadButton button) const {
  const auto i = static_cast<size_t>(button);
  return i < pad_presses_.size() ? pad_presses_[i] : 0;
}

uint32_t Window::PressCount(MouseButton button) const {
  const auto i = static_cast<size_t>(button);
  return i < button_presses_.size() ? button_presses_[i] : 0;
}

// Auto-repeat does not count, so a key held down adds one press however long it stays down. Flicks
// of the stick do count as pad presses, since from_stick is not looked at here.
void Window::CountPress(const Event& e) {
  if (e.kind == EventKind::KeyDown && !e.repeat) {
    const auto i = static_cast<size_t>(e.key);
    if (i < key_presses_.size()) ++key_presses_[i];
  } else if (e.kind == EventKind::MouseDown) {
    const auto i = static_cast<size_t>(e.button);
    if (i < button_presses_.size()) ++button_presses_[i];
  } else if (e.kind == EventKind::PadButtonDown) {
    const auto i = static_cast<size_t>(e.pad_button);
    if (i < pad_presses_.size()) ++pad_presses_[i];
  }
}

}  // namespace platform
