#pragma once
// The paced main loop: one pass (spirit, monsters, hero, messages, frame) every 31 ms at best,
// window events dispatched between passes, no catch-up.

namespace realm {

struct Game;

// Target length of a pass in milliseconds.
inline constexpr int kPassMs = 31;
// The invisibility countdown (ticks) while the game-master switch "隐身模式" is on.
inline constexpr int kGmInvisibleTicks = 9999;

// Runs passes while `Running` is set, then calls Shutdown. Never returns normally: it ends
// with the GameEnded signal of Shutdown.
void RunMainLoop(Game& game);

// One turn of the loop: a pass unless paused, the event dispatch, the sleep to the pace.
void LoopTurn(Game& game);

// The five updates of one pass in their fixed order, after stamping PassStart and counting
// the frame.
void RunPass(Game& game);

// Dispatches every pending window event: input, panels, window timers and the network.
void DispatchEvents(Game& game);

// Dispatches events until Enter, Space or the left or right mouse button is held (polled
// state, not a queued event). On a window nobody can type into, returns once no pushed input
// is left, so a headless run never hangs.
void WaitForKey(Game& game);

// TimerFps (1000 ms): Fps takes the passes counted since the last sample; with GmInvisible on,
// the hero's InvisibleTime becomes kGmInvisibleTicks.
void OnTimerFps(Game& game);
// TimerNPC (400 ms): the NPC animation phase runs 0, 1, 2, 3, 0, ...
void OnTimerNpc(Game& game);

}  // namespace realm
