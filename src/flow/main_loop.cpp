#include "flow/main_loop.h"

#include <cstdint>

#include "core/game.h"
#include "flow/pass.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "platform/window.h"
#include "render/render_device.h"

namespace realm {

void RunPass(Game& game) {
  WorldState& w = game.world;
  w.PassStart = game.clock().TickCount();
  ++w.FrameCount;
  RunPassUpdates(game);
}

void LoopTurn(Game& game) {
  WorldState& w = game.world;
  const uint32_t turn_start = game.clock().TickCount();
  const bool pass = !w.Paused;
  if (pass) RunPass(game);
  if (w.ShutdownRequested) return;
  DispatchEvents(game);
  if (w.Paused) PresentPausedScreen(game);
  // A paused turn keeps the pace from its own start: the paused screen is shown as often as
  // a running one, without spinning. Wrapping difference: the tick count may roll over.
  const uint32_t from = pass ? w.PassStart : turn_start;
  int32_t wait = static_cast<int32_t>(from + kPassMs - game.clock().TickCount());
  game.clock().Sleep(wait > 0 ? static_cast<uint32_t>(wait) : 0);
}

void PresentPausedScreen(Game& game) { PresentGameScreen(game); }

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
