#pragma once
// One monster of the current sub-map (or a template placed by the map file). Plain data:
// behaviour lives in the monster modules.
#include <cstdint>

#include "core/world_state.h"

namespace realm {

// Every number is a signed 32-bit value as saved and compared by the rules; an all-zero slot
// with `State` Stand is an empty one.
struct MonsterSlot {
  int32_t X = 0;     // column of the cell it occupies, 1..200
  int32_t Y = 0;     // row of the cell it occupies, 1..200
  int32_t Kind = 0;  // row number of its monster kind, 0 = empty slot
  int32_t Hp = 0;    // current hit points, never below 0
  ActionState State = ActionState::Stand;
  int32_t HitFlag = 0;         // 1 when a spell hit it since its last tick
  int32_t Dir = 0;             // Direction 0..7 it faces and moves in
  int32_t Tick = 0;            // ticks spent in the current state
  int32_t ParalysisTicks = 0;  // ticks of paralysis left
  int32_t PoisonTicks = 0;     // ticks of poison left
  int32_t Sprite = 0;          // frame within the kind's picture set
  int32_t Frame = 0;           // animation frame within the state, from 1
  int32_t OffsetX = 0;         // pixel offset of the sprite during a step
  int32_t OffsetY = 0;
  int32_t ChaseStart = 0;  // tick count (ms, wrapping) when the current chase began
  int32_t TintR = 0;       // colour the sprite is modulated with
  int32_t TintG = 0;
  int32_t TintB = 0;
  int32_t TintA = 0;

  bool operator==(const MonsterSlot&) const = default;
};

}  // namespace realm
