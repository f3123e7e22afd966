#pragma once
// Reading a monster slot's kind and the facts about it that the fight rules ask.
#include "core/monster_slot.h"
#include "core/monster_kind.h"

namespace realm {

struct Game;

// The kind of a slot, or null when its kind number is not loaded.
const MonsterKind* KindOf(const Game& game, const MonsterSlot& slot);

// A kind with ActType other than 0 shoots from afar.
inline bool IsRanged(const MonsterKind& kind) { return kind.ActType != 0; }

// Ticks per animation frame; a table value below 1 counts as 1 so the animation still
// advances and ends.
inline int FramePace(int ticks_per_frame) { return ticks_per_frame < 1 ? 1 : ticks_per_frame; }

}  // namespace realm
