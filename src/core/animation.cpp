/*
 * Steps an animation by tick count, leaving frame and sprite with the caller.
 */
#include "core/animation.h"

namespace realm {

bool StepFrames(const FrameRun& run, int facing, int tick, int& frame, int& sprite) {
  const int facing_first = facing * run.sprites.per_direction + run.sprites.first;
  if (tick == 1) {
    frame = 1;
    sprite = facing_first;
  }
  // At pace 2, facing 3, first 33 and 6 per direction, tick 1 gives sprite 51 and tick 2 gives 52.
  if (tick % run.pace != 0) return false;
  frame += 1;
  sprite = facing_first + frame - 1;
  return true;
}

}  // namespace realm
