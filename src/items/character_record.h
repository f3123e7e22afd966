#pragma once
// Small readings of the hero's record that several rules share.
#include <cstdint>

#include "core/player_character.h"

namespace realm {

// Level digit of skill slot `k` (the slot's last character); 0 for an empty slot, a
// non-digit or k outside 1..20.
int SkillLevel(const PlayerCharacter& hero, int k);

// True while the hero wears a monster shape (equipment and level points locked).
inline bool InSpiritShape(const PlayerCharacter& hero) { return hero.BodyForm >= 100; }

// Summed Weight of the non-empty slots 1..16 and 21..56 (worn, belt and bag; not the bank),
// held to the 32-bit range.
int32_t CarriedWeight(const PlayerCharacter& hero);

}  // namespace realm
