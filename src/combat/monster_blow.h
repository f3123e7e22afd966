#pragma once
// A monster's blow against the hero, landing at the third frame of its attack.
#include "core/monster_slot.h"
#include "core/monster_kind.h"

namespace realm {

struct Game;

// Resolves one blow: a ranged kind always lands (its attack against the hero's magic
// defence); a melee blow lands within 2 cells unless the hero dodges. Poison, life steal and
// paralysis are rolled for every blow, landed or not. A landed blow deals at least 1, the
// mana-shield ring absorbs it from Mp first; a standing hero flinches ("被攻击") even when
// missed. Shows the damage, or "MISS" for a dodge in reach, over the hero.
void MonsterBlow(Game& game, MonsterSlot& slot, const MonsterKind& kind);

// Pic1 of the ring that turns damage into lost magic points.
inline constexpr int kManaShieldIcon = 438;

}  // namespace realm
