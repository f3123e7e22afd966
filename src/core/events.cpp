/*
 * Pumps window events and builds the key waits on top of that. A wait compares the window's
 * running press counts with its own KeyWait count, and also watches for keys newly held,
 * dispatching events and sleeping 10 ms between looks.
 */
#include "core/events.h"

#include <cstdint>

#include "core/game.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace realm {

void DispatchEvents(Game& game) {
  game.ui().DispatchEvents();
  if (game.trade.poll) game.trade.poll(game);
}

namespace {
using platform::Key;
using platform::MouseButton;

constexpr Key kWaitKeys[] = {Key::Enter, Key::Space};
constexpr MouseButton kWaitButtons[] = {MouseButton::Left, MouseButton::Right};
// A controller passes the waits too: its A button and Start.
constexpr platform::PadButton kWaitPadButtons[] = {platform::PadButton::A, platform::PadButton::Start};

// One sum over all keys and buttons, so a press of any of them counts alike.
uint64_t WaitPresses(const platform::Window& window) {
  uint64_t n = 0;
  for (Key k : kWaitKeys) n += window.PressCount(k);
  for (MouseButton b : kWaitButtons) n += window.PressCount(b);
  for (platform::PadButton b : kWaitPadButtons) n += window.PressCount(b);
  return n;
}

// Which of the wait's keys and buttons are held now, as one bit each.
unsigned HeldNow(const platform::Window& window) {
  unsigned held = 0, bit = 1;
  for (Key k : kWaitKeys) {
    if (window.IsKeyDown(k)) held |= bit;
    bit <<= 1;
  }
  for (MouseButton b : kWaitButtons) {
    if (window.IsMouseDown(b)) held |= bit;
    bit <<= 1;
  }
  for (platform::PadButton b : kWaitPadButtons) {
    if (window.IsPadDown(b)) held |= bit;
    bit <<= 1;
  }
  return held;
}
}  // namespace

KeyWait StartKeyWait(Game& game) { return KeyWait{WaitPresses(game.window())}; }

void WaitForKey(Game& game, KeyWait& wait) {
  platform::Window& window = game.window();
  // Taken before the first dispatch, so a key already down does not end the wait until it is
  // released and pressed again.
  const unsigned held_before = HeldNow(window);
  for (;;) {
    DispatchEvents(game);
    const bool pressed = WaitPresses(window) > wait.presses;
    if (pressed || (HeldNow(window) & ~held_before) != 0) {
      // Uses up one press, not all: if the count goes from 5 to 7, this wait moves to 6 and the
      // next one on the same KeyWait ends at once.
      if (pressed) ++wait.presses;
      return;
    }
    if (game.world.ShutdownRequested) return;
    // Tested after the dispatch and the press check, so pushed input still gets its chance to end
    // the wait.
    if (!window.Interactive() && window.PendingEvents() == 0) return;
    game.clock().Sleep(10);
  }
}

void WaitForKey(Game& game) {
  KeyWait wait = StartKeyWait(game);
  WaitForKey(game, wait);
}

}  // namespace realm
