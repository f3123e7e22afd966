/*
 * Builds a skill's two lines of text and shows them on the item-info panel. DescribeSkill only
 * reads the hero's level and the skill table, while ShowSkillDescription fills, places and raises
 * the panel. Both refuse a skill number outside 1 to kSkillCount.
 */
#include <string>

#include "combat/skill_panel.h"
#include "combat/skill_table.h"
#include "core/control_names.h"
#include "core/game.h"
#include "items/character_record.h"
#include "items/inventory_tooltip.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace realm {

namespace {

constexpr int kRefiningSkill = 5;
constexpr int kDescriptionTop = 4200 / 15;

// The level digit as the slot holds it ("0" for an empty slot).
std::string LevelDigit(const PlayerCharacter& hero, int k) {
  const std::string& slot = hero.M[static_cast<size_t>(k)];
  // Only the slot's last character is taken as the digit.
  return slot.empty() ? std::string("0") : platform::Right(slot, 1);
}

}  // namespace

SkillDescription DescribeSkill(const PlayerCharacter& hero, int k) {
  if (k < 1 || k > kSkillCount) return {};
  const int level = SkillLevel(hero, k);
  // An unlearned refining skill keeps its title, cost and description hidden.
  if (k == kRefiningSkill && level == 0) return {"???", "???"};
  const SkillInfo& row = SkillRow(k);
  std::string line = std::string(row.Title) + LevelDigit(hero, k) + "级";
  // At the top level there is no next cost to look up, so this part is left out.
  if (level < kSkillMaxLevel) line += "，下一级需要技能点：" + std::to_string(NextLevelCost(k, level)) + "点。";
  line += row.CostText;
  return {line, std::string(row.Description)};
}

void ShowSkillDescription(Game& game, int k) {
  if (k < 1 || k > kSkillCount) return;
  EnsureItemTooltip(game);
  platform::Ui& ui = game.ui();
  platform::Control* panel = ui.Find(kItemInfoPanel);
  if (panel == nullptr) return;
  const SkillDescription d = DescribeSkill(game.hero, k);
  // A missing line control is skipped; the panel still opens.
  if (platform::Control* l1 = panel->Find(platform::Ui::ArrayName(kItemInfoLineBase, 1))) l1->text = d.Line1;
  if (platform::Control* l2 = panel->Find(platform::Ui::ArrayName(kItemInfoLineBase, 2))) l2->text = d.Line2;
  panel->top = kDescriptionTop;
  panel->visible = true;
  ui.BringToFront(*panel);
}

}  // namespace realm
