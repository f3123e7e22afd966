/*
 * Paces the game and gives the window its turn between passes. LoopTurn runs a pass, dispatches
 * events and sleeps off the rest of the pass length, measured from the PassStart that RunPass
 * stamps. RunPass also counts frames in the world state, and OnTimerFps turns that count into a
 * rate and restarts it.
 */
#include "core/main_loop.h"

#include <cstdint>

#include "core/game.h"
#include "core/pass.h"
#include "core/shutdown.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "trade/trade_link.h"

namespace realm {

void RunPass(Game& game) {
  WorldState& w = game.world;
  // Stamped before the updates so that their time, and that of the event dispatch, is taken off
  // the sleep.
  w.PassStart = game.clock().TickCount();
  ++w.FrameCount;
  RunPassUpdates(game);
}

void DispatchEvents(Game& game) {
  if (game.sys.ui) game.ui().DispatchEvents();
  PollTradeLink(game);
}

void LoopTurn(Game& game) {
  WorldState& w = game.world;
  if (!w.Paused) RunPass(game);
  DispatchEvents(game);
  // Wrapping difference: the tick count may roll over between two passes.
  int32_t wait = static_cast<int32_t>(w.PassStart + kPassMs - game.clock().TickCount());
  // A turn that took 12 ms sleeps 19; one that took 40 ms gives -9, which must become 0 because
  // the cast to unsigned would make it an enormous sleep.
  game.clock().Sleep(wait > 0 ? static_cast<uint32_t>(wait) : 0);
}

void RunMainLoop(Game& game) {
  while (game.world.Running) LoopTurn(game);
  Shutdown(game);
}

namespace {
bool KeyOrButtonHeld(platform::Window& window) {
  using platform::Key;
  using platform::MouseButton;
  return window.IsKeyDown(Key::Enter) || window.IsKeyDown(Key::Space) ||
         window.IsMouseDown(MouseButton::Left) || window.IsMouseDown(MouseButton::Right);
}
}  // namespace

void WaitForKey(Game& game) {
  if (!game.sys.window) return;
  platform::Window& window = game.window();
  for (;;) {
    DispatchEvents(game);
    if (KeyOrButtonHeld(window)) return;
    if (!window.Interactive() && window.PendingEvents() == 0) return;
    game.clock().Sleep(10);
  }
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
