#pragma once
// Animation as data: where each action's pictures sit among an actor's sprites, how many ticks
// a frame shows and on which tick the action is over, for the hero, the monsters and the
// spirit; and the one rule that steps any of them.
#include <cstdint>

#include "platform/saturating.h"

namespace realm {

// An action's pictures: frame f (from 1) facing d is sprite d x per_direction + first + f - 1.
struct SpriteBlock {
  int first;
  int per_direction;
};

struct FrameRun {
  SpriteBlock sprites;
  int pace;       // ticks from one frame to the next
  int last_tick;  // the action is over on this tick
};

// A run through the whole block, each frame `pace` ticks: over on tick frames x pace - 1
// (held to the 32-bit range: a monster kind's pace comes from its table).
constexpr FrameRun EvenRun(SpriteBlock sprites, int pace) {
  return {sprites, pace, platform::SaturateToInt32(int64_t{sprites.per_direction} * pace - 1)};
}

// One tick of a run for an actor facing `facing`: tick 1 shows frame 1, and every tick that
// is a multiple of the pace (0 too) moves on one frame. `frame` is the frame shown, `sprite`
// its picture. True on the ticks where it moved on.
bool StepFrames(const FrameRun& run, int facing, int tick, int& frame, int& sprite);

inline bool RunOver(const FrameRun& run, int tick) { return tick >= run.last_tick; }

struct HeroAnimation {
  FrameRun stand, walk, run, cast, hit, die;
};
inline constexpr HeroAnimation kHeroAnimation{
    .stand = EvenRun({1, 4}, 10),
    .walk = EvenRun({33, 6}, 4),
    .run = EvenRun({81, 6}, 3),
    .cast = EvenRun({177, 6}, 4),
    .hit = {{225, 3}, 4, 9},  // cut short: its third frame shows for two ticks
    .die = EvenRun({249, 4}, 4),
};

// A monster walks and attacks at its kind's paces, and pauses with its standing frames for its
// kind's rest.
struct MonsterAnimation {
  FrameRun stand;
  SpriteBlock walk, attack;
  FrameRun hit, die;
};
inline constexpr MonsterAnimation kMonsterAnimation{
    .stand = EvenRun({1, 4}, 11),
    .walk = {33, 6},
    .attack = {81, 6},
    .hit = {{129, 10}, 4, 12},  // the first frames of the dying block
    .die = EvenRun({129, 10}, 4),
};

struct SpiritAnimation {
  FrameRun idle, fly, cast;
};
inline constexpr SpiritAnimation kSpiritAnimation{
    .idle = EvenRun({1, 4}, 11),
    .fly = EvenRun({33, 6}, 2),
    .cast = EvenRun({81, 6}, 5),
};

}  // namespace realm
