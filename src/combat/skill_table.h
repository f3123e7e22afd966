#pragma once
// The fifteen skills: names, whether they can be bound to a key, what the next level costs and
// needs, and the texts the skill panel shows.
#include <string>
#include <string_view>

#include "core/player_character.h"

namespace realm {

// One row of the skill table (skill numbers 1..15).
struct SkillInfo {
  std::string_view Name;         // "雷电术"
  bool Passive = false;          // passive skills take no function key
  int CostAddend = 0;            // the next level costs the current level plus this
  int NeedSkill = 0;             // skill that must be at level 2 or more; 0 = none
  std::string_view Title;        // first words of the description line
  std::string_view CostText;     // " 消耗MP：…" for active skills; empty for passive ones
  std::string_view Description;  // the second description line
};

inline constexpr int kSkillMaxLevel = 3;

// Row of skill k; a row with an empty Name for k outside 1..15.
const SkillInfo& SkillRow(int k);

// Skill points the next level of skill k costs at level `level`.
int NextLevelCost(int k, int level);

// Whether the hero may learn the next level of skill k now: below level 3, enough skill
// points, and the skill it builds on at level 2 or more (炼尸咒 only once taught, at level 1
// or more). False for k outside 1..15.
bool CanLearnSkill(const PlayerCharacter& hero, int k);

// The two-character key mark of a skill slot ("F3", "??"); "??" for a slot too short to hold one.
std::string SkillKeyMark(const PlayerCharacter& hero, int k);

}  // namespace realm
