#pragma once
// The texts the character panel shows, computed from the record alone.
#include <optional>
#include <string>

#include "core/player_character.h"

namespace realm {

// `Lex`: Ex / (Level x Level x 10) x 100, rounded half to even, + "%"; "0%" at Level 0.
std::string ExperienceText(const PlayerCharacter& hero);
// A range "low-high".
std::string RangeText(int low, int high);
// `Lnb` by Nb: 0..3 "低", 4..5 "中", above 5 "高"; nothing for a negative value.
std::optional<std::string> DodgeGrade(int nb);
// `Lacc` by Acc: 0..5 "很低", 6..7 "低", 8..9 "一般", 10..11 "好", above 11 "很好"; nothing
// for a negative value.
std::optional<std::string> AccuracyGrade(int acc);
// `Lfz`: carried weight "/" Heavy.
std::string WeightText(const PlayerCharacter& hero);

}  // namespace realm
