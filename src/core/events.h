#pragma once
// The event dispatch and the waits for a key. The loops and the flows that read as straight
// code (a story picture, a question) use them; every module may, so they stand in core.
#include <cstdint>

namespace realm {

struct Game;

// Dispatches every pending window event: input, panels, window timers and the network
// (the trade link's poller, while one is installed).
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
// headless run never hangs. Returns as soon as the program is ending.
void WaitForKey(Game& game, KeyWait& wait);
// A wait that begins at this call.
void WaitForKey(Game& game);

}  // namespace realm
