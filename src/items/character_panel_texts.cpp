/*
 * Turns numbers of the hero's record into the short texts of the character panel, without touching
 * any control or changing the record.
 */
#include "items/character_panel_texts.h"

#include "items/character_levels.h"
#include "items/character_record.h"
#include "platform/text.h"

namespace realm {

std::string ExperienceText(const PlayerCharacter& hero) {
  const int64_t cost = LevelCost(hero.Level);
  // Only a script can set level 0; show nothing gathered rather than divide by zero.
  if (cost == 0) return "0%";
  // The cast makes this a floating-point division; whole numbers would give 0 for any share below
  // one. Ex 5 at level 2 is 5 / 40, so 12.5, shown as "12%".
  const double share = static_cast<double>(hero.Ex) / cost * 100.0;
  return std::to_string(platform::Nearest(share)) + "%";
}

std::string RangeText(int low, int high) { return std::to_string(low) + "-" + std::to_string(high); }

std::optional<std::string> DodgeGrade(int nb) {
  if (nb < 0) return std::nullopt;
  // The tests run upwards, so each needs just its upper bound.
  if (nb <= 3) return "低";
  if (nb <= 5) return "中";
  return "高";
}

std::optional<std::string> AccuracyGrade(int acc) {
  if (acc < 0) return std::nullopt;
  if (acc <= 5) return "很低";
  if (acc <= 7) return "低";
  if (acc <= 9) return "一般";
  if (acc <= 11) return "好";
  return "很好";
}

std::string WeightText(const PlayerCharacter& hero) {
  return std::to_string(CarriedWeight(hero)) + "/" + std::to_string(hero.Heavy);
}

}  // namespace realm
