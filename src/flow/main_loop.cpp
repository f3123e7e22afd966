#include "flow/main_loop.h"

#include <cstdint>

#include "core/game.h"
#include "flow/pass.h"
#include "flow/shutdown.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "render/render_device.h"
#include "trade/trade_link.h"

namespace realm {

void RunPass(Game& game) {
  WorldState& w = game.world;
  w.PassStart = game.clock().TickCount();
  ++w.FrameCount;
  RunPassUpdates(game);
}

void DispatchEvents(Game& game) {
  game.ui().DispatchEvents();
  PollTradeLink(game);
}

void LoopTurn(Game& game) {
  WorldState& w = game.world;
  const uint32_t turn_start = game.clock().TickCount();
  const bool pass = !w.Paused;
  if (pass) RunPass(game);
  DispatchEvents(game);
  if (w.Paused) PresentPausedScreen(game);
  // A paused turn keeps the pace from its own start: the paused screen is shown as often as
  // a running one, without spinning. Wrapping difference: the tick count may roll over.
  const uint32_t from = pass ? w.PassStart : turn_start;
  int32_t wait = static_cast<int32_t>(from + kPassMs - game.clock().TickCount());
  game.clock().Sleep(wait > 0 ? static_cast<uint32_t>(wait) : 0);
}

void PresentPausedScreen(Game& game) {
  PresentGameScreen(game);
}

void RunMainLoop(Game& game) {
  while (game.world.Running) LoopTurn(game);
  Shutdown(game);
}

namespace {
using platform::Key;
using platform::MouseButton;

constexpr Key kWaitKeys[] = {Key::Enter, Key::Space};
constexpr MouseButton kWaitButtons[] = {MouseButton::Left, MouseButton::Right};
// A controller passes the waits too: its A button and Start.
constexpr platform::PadButton kWaitPadButtons[] = {platform::PadButton::A, platform::PadButton::Start};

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

KeyWait StartKeyWait(Game& game) {
  return KeyWait{WaitPresses(game.window())};
}

void WaitForKey(Game& game, KeyWait& wait) {
  platform::Window& window = game.window();
  const unsigned held_before = HeldNow(window);
  for (;;) {
    DispatchEvents(game);
    const bool pressed = WaitPresses(window) > wait.presses;
    if (pressed || (HeldNow(window) & ~held_before) != 0) {
      if (pressed) ++wait.presses;
      return;
    }
    if (!window.Interactive() && window.PendingEvents() == 0) return;
    game.clock().Sleep(10);
  }
}

void WaitForKey(Game& game) {
  KeyWait wait = StartKeyWait(game);
  WaitForKey(game, wait);
}

void OnTimerFps(Game& game) {
  WorldState& w = game.world;
  w.Fps = w.FrameCount;
  w.FrameCount = 0;
  // The game-master switch outlasts any potion: the countdown never gets near its end.
  if (game.combat.GmInvisible) game.hero.InvisibleTime = kGmInvisibleTicks;
}

void OnTimerNpc(Game& game) {
  WorldState& w = game.world;
  w.NpcFrame = w.NpcFrame == 3 ? 0 : w.NpcFrame + 1;
}

}  // namespace realm
