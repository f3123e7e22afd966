#pragma once
// One frame of each skill-effect type: its advance, hits, sounds and drawing. Each is called
// by the effect passes with the slot's Count already raised for this frame.
#include "core/skill_effects.h"

namespace realm {

struct Game;

// What the pass does after a slot's frame.
enum class EffectOutcome {
  Continue,  // go on with the next slot
  SkipPass,  // the cast found too little MP: the rest of this frame's pass is skipped
};

// Type 2, 斩空: follows the swing, strikes two cells ahead one step before the blow.
EffectOutcome StepSlashEffect(Game& game, SkillEffect& e);
// Type 3, 火龙剑法: follows the swing; only drawn (the blow does the damage).
EffectOutcome StepCritEffect(Game& game, SkillEffect& e);
// Type 4, 震气斩: strikes the eight cells around the hero at Count 8.
EffectOutcome StepPowerStrikeEffect(Game& game, SkillEffect& e);
// Type 5, 炼尸咒: refines the corpse on its cell into a potion at Count 15.
EffectOutcome StepRefineEffect(Game& game, SkillEffect& e);
// Type 7, 精神护盾: raises DfMax and MfMax until its time runs out.
EffectOutcome StepShieldEffect(Game& game, SkillEffect& e);
// Type 8, 回生术: fills the HP pool (the hero's cast) and shows the glow.
EffectOutcome StepHealEffect(Game& game, SkillEffect& e);
// Type 10, 冰雪寒空: the blizzard's time, sound and snow; TickMonsters deals its damage.
EffectOutcome StepBlizzardEffect(Game& game, SkillEffect& e);
// Type 11, 雷电术: one bolt on its cell (or the locked target) at Count 12.
EffectOutcome StepLightningEffect(Game& game, SkillEffect& e);
// Type 12, 怒石: one cell of the boulder's path; hands over to the next cell at Count 8.
EffectOutcome StepBoulderEffect(Game& game, SkillEffect& e);
// Type 13, 疾风阵: strikes the 3 by 3 cells around its cell at Count 8.
EffectOutcome StepWhirlwindEffect(Game& game, SkillEffect& e);
// Type 14, 疾风奔驰: one cell of the travelling whirlwind; strikes around every other cell.
EffectOutcome StepGaleEffect(Game& game, SkillEffect& e);
// Type 15, 太极炎阵: one ring of fire around the hero; starts the next ring at Count 29.
EffectOutcome StepFireRingEffect(Game& game, SkillEffect& e);

// The 3 by 3 strike of 疾风阵 and 疾风奔驰 around map cell (x, y) with skill `skill`'s level,
// row by row from the top-left.
void StrikeSquareAround(Game& game, int skill, int x, int y);

// Pays `mp` from the hero's Mp; false (nothing paid) when he has less.
bool PayMp(Game& game, int mp);

}  // namespace realm
