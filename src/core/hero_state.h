#pragma once
// The hero's input-side state kept between passes: spell aiming, the belt-key delay and the
// controller's pending presses.
#include <cstdint>

namespace realm {

struct HeroInputState {
  // Grid cell the current spell is aimed at.
  int CastTargetX = 0;
  int CastTargetY = 0;
  // Tick count (ms, wrapping) when the last spell was started.
  uint32_t LastCastTime = 0;
  // The locked spell target: a monster slot, or 0 for none.
  int SpellTarget = 0;
  // Tick count (ms, wrapping) of the last belt-key use.
  uint32_t LastUseTick = 0;
  // The selected inventory slot (0 = none); a game-screen click drops a belt or bag one.
  int SelectedSlot = 0;
  // A controller's strike or talk (A) and cast (X) pressed since the hero last stood; the
  // next standing pass acts on them.
  bool PadStrike = false;
  bool PadCast = false;
};

}  // namespace realm
