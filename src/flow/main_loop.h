#pragma once
// A turn of the paced game loop: one pass (spirit, monsters, hero, messages, frame) every 31 ms
// at best, window events dispatched between passes, no catch-up.
#include <cstdint>

#include "core/events.h"

namespace realm {

struct Game;

// Target length of a pass in milliseconds.
inline constexpr int kPassMs = 31;
// The invisibility countdown (ticks) while the game-master switch "隐身模式" is on.
inline constexpr int kGmInvisibleTicks = 9999;

// One turn of the loop: a pass unless paused, the event dispatch, the paused screen while
// paused, the sleep to the pace (31 ms from the pass, or from the turn's start while paused).
// A pass that ended the program is the turn's last step.
void LoopTurn(Game& game);

// While paused no pass draws: the game screen keeps its last frame, and the panels over it
// are drawn again and presented, so whatever the player's input changed is seen.
void PresentPausedScreen(Game& game);

// The five updates of one pass in their fixed order, after stamping PassStart and counting
// the frame.
void RunPass(Game& game);

// TimerFps (1000 ms): Fps takes the passes counted since the last sample; with GmInvisible on,
// the hero's InvisibleTime becomes kGmInvisibleTicks.
void OnTimerFps(Game& game);
// TimerNPC (400 ms): the NPC animation phase runs 0, 1, 2, 3, 0, ...
void OnTimerNpc(Game& game);

}  // namespace realm
