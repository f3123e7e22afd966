#pragma once
// The paced main loop: one pass (spirit, monsters, hero, messages, frame) every 31 ms at best,
// window events dispatched between passes, no catch-up.
#include <cstdint>

namespace realm {

struct Game;

// Target length of a pass in milliseconds.
inline constexpr int kPassMs = 31;
// The invisibility countdown (ticks) while the game-master switch "隐身模式" is on.
inline constexpr int kGmInvisibleTicks = 9999;

// Runs passes while `Running` is set, then calls Shutdown. Never returns normally: it ends
// with the GameEnded signal of Shutdown.
void RunMainLoop(Game& game);

// One turn of the loop: a pass unless paused, the event dispatch, the paused screen while
// paused, the sleep to the pace (31 ms from the pass, or from the turn's start while paused).
void LoopTurn(Game& game);

// While paused no pass draws: the game screen keeps its last frame, and the panels over it
// are drawn again and presented, so whatever the player's input changed is seen.
void PresentPausedScreen(Game& game);

// The five updates of one pass in their fixed order, after stamping PassStart and counting
// the frame.
void RunPass(Game& game);

// Dispatches every pending window event: input, panels, window timers and the network.
void DispatchEvents(Game& game);

// Where a wait for a key stands: the presses of Enter, Space and the left and right mouse
// buttons the window had counted when the wait began, plus those a wait has already used.
struct KeyWait {
  uint64_t presses = 0;
};
// A wait that begins now: only presses from here on end it.
KeyWait StartKeyWait(Game& game);

// Dispatches events until Enter, Space or the left or right mouse button goes down: a press
// counted after `wait` began and not used by an earlier wait on it (then used up, so one
// press ends one wait), or one of them held now that was not held when this call began. A
// key already held when the wait began does not end it. Sequences of pictures share one
// KeyWait begun before the first fade, so a tap during a fade or a quick second tap is
// never lost. On a window nobody can type into, returns once no pushed input is left, so a
// headless run never hangs.
void WaitForKey(Game& game, KeyWait& wait);
// A wait that begins at this call.
void WaitForKey(Game& game);

// TimerFps (1000 ms): Fps takes the passes counted since the last sample; with GmInvisible on,
// the hero's InvisibleTime becomes kGmInvisibleTicks.
void OnTimerFps(Game& game);
// TimerNPC (400 ms): the NPC animation phase runs 0, 1, 2, 3, 0, ...
void OnTimerNpc(Game& game);

}  // namespace realm
