/*
 * Holds the fixed table of the skills and answers questions about it: what the next level costs,
 * whether the hero may take it, and which key mark a slot shows. The rules read their numbers
 * through SkillRow, so a change to a row changes both the cost and the prerequisite checks.
 * Nothing here spends points or changes the hero.
 */
#include "combat/skill_table.h"

#include <array>

#include "items/character_record.h"
#include "platform/text.h"

namespace realm {

namespace {

// The position is the skill number, and NeedSkill refers to these positions, so rows cannot be
// moved or inserted on their own. Row 0 stays empty as the answer for a bad number.
constexpr std::array<SkillInfo, kSkillCount + 1> kSkills = {{
    {},
    {"精准打击", true, 1, 0, "精准打击（被动）", "", "修炼使用近战武器的熟练度，提高近战攻击精度"},
    {"斩空", true, 3, 1, "斩空（被动）", "", "用剑气攻击一直线敌人"},
    {"火龙剑法", true, 6, 2, "火龙剑法（被动）", "", "将怒火宿于武器之上，向敌人发出会心一击"},
    {"震气斩", false, 9, 3, "震气斩", " 消耗MP：4", "集全身之精气，使其在挥剑瞬间爆发，重创周围的敌人"},
    {"炼尸咒", false, 1, 0, "炼尸咒", " 消耗MP：1", "鬼老妙学，将妖物尸体中的灵气集中，将其转练为药"},
    {"自然之力", true, 2, 1, "自然之力", "", "采日月之精华、集天地之灵气，加速自身恢复速度"},
    {"精神护盾", false, 2, 6, "精神护盾", " 消耗MP：10", "用精神之球护体，降低物理伤害与魔法伤害"},
    {"回生术", false, 3, 7, "回生术", " 消耗MP：10", "将自身精气转化为生命力"},
    {"精灵召唤", false, 5, 8, "精灵召唤", " 每2.5秒消耗MP：1", "召唤一个精灵，来帮助你战斗"},
    {"冰雪寒空", false, 6, 9, "冰雪寒空", " 消耗MP：80", "用精神之力冻结周围的空气，下降精神之雪，冻伤大范围魔物"},
    {"雷电术", false, 1, 0, "雷电术", " 消耗MP：2", "召唤一条闪电，打击单个敌人"},
    {"怒石", false, 3, 11, "怒石", " 消耗MP：4", "召唤一颗奔腾的巨石，重创一直线敌人"},
    {"疾风阵", false, 4, 12, "疾风阵", " 消耗MP：5", "上乘法术，召唤一个旋风阵，重创小范围敌人"},
    {"疾风奔驰", false, 6, 13, "疾风奔驰", " 消耗MP：12", "召唤一个奔驰的风阵，重创前方大范围敌人。"},
    {"太极炎阵", false, 7, 14, "太极炎阵", " 消耗MP：100", "终级法术，召唤一个火炎阵持续重创周围敌人"},
}};

constexpr int kRefiningSkill = 5;

}  // namespace

const SkillInfo& SkillRow(int k) {
  if (k < 1 || k > kSkillCount) return kSkills[0];
  return kSkills[static_cast<size_t>(k)];
}

int NextLevelCost(int k, int level) { return level + SkillRow(k).CostAddend; }

// Example: 火龙剑法 (3) at level 1 costs 1 + 6 = 7 points and needs 斩空 (2) at level 2.
bool CanLearnSkill(const PlayerCharacter& hero, int k) {
  if (k < 1 || k > kSkillCount) return false;
  const int level = SkillLevel(hero, k);
  if (level >= kSkillMaxLevel) return false;
  if (hero.SpPoint < NextLevelCost(k, level)) return false;
  // 炼尸咒 is taught by a script; its own first level is the need.
  if (k == kRefiningSkill) return level > 0;
  const int need = SkillRow(k).NeedSkill;
  return need == 0 || SkillLevel(hero, need) >= 2;
}

std::string SkillKeyMark(const PlayerCharacter& hero, int k) {
  if (k < 1 || k > kSkillSlotCount) return "??";
  const std::string& slot = hero.M[static_cast<size_t>(k)];
  if (platform::CharCount(slot) < 3) return "??";
  return platform::Left(slot, 2);
}

}  // namespace realm
