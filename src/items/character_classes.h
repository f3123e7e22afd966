#pragma once
// The three classes and the values a new character of each starts with.
#include <string_view>

#include "core/player_character.h"

namespace realm {

// A new character faces down-right.
inline constexpr int kStartFacing = 3;

// Writes the starting values of class `zhiye` ("战士", "道士", "法师") into `hero`: the
// class's HP, Mp, ranges and Heavy, and for every class Acc 5, Nb 0, DcSpeed 5, Level 1, Ex 1,
// LevelPoint 1, SpPoint 1, Money 50. False (and `hero` untouched) for any other text.
bool ApplyClassStartingValues(PlayerCharacter& hero, std::string_view zhiye);

}  // namespace realm
