/*
 * Advances the active skill effects by one tick, in two passes split by type so that some are
 * drawn beneath the characters. A pass walks the shared effect slots, raises Count and hands the
 * slot to the step function of its type, which draws, strikes and clears the slot when done. A
 * step may also end the pass early.
 */
#include "combat/skill_effect_kinds.h"
#include "core/skill_effects.h"
#include "core/game.h"

namespace realm {

namespace {

// Types drawn beneath the characters.
bool IsStrikeType(int type) { return type == 4 || type == 15; }

EffectOutcome StepEffect(Game& game, SkillEffect& e) {
  switch (e.Type) {
    case 2: return StepSlashEffect(game, e);
    case 3: return StepCritEffect(game, e);
    case 4: return StepPowerStrikeEffect(game, e);
    case 5: return StepRefineEffect(game, e);
    case 7: return StepShieldEffect(game, e);
    case 8: return StepHealEffect(game, e);
    case 10: return StepBlizzardEffect(game, e);
    case 11: return StepLightningEffect(game, e);
    case 12: return StepBoulderEffect(game, e);
    case 13: return StepWhirlwindEffect(game, e);
    case 14: return StepGaleEffect(game, e);
    case 15: return StepFireRingEffect(game, e);
    default:
      // A type with no rules would hold its slot for ever.
      e = SkillEffect{};
      return EffectOutcome::Continue;
  }
}

void RunPass(Game& game, bool strike_types) {
  SkillEffectSlots& slots = game.combat.Effects;
  for (int i = 1; i <= kSkillEffectSlots; ++i) {
    SkillEffect& e = slots[static_cast<size_t>(i)];
    if (e.Type == 0 || IsStrikeType(e.Type) != strike_types) continue;
    // Raised before the step, so step functions see 1 on their first call and can use it for
    // payment and sound.
    e.Count += 1;
    if (StepEffect(game, e) == EffectOutcome::SkipPass) return;
  }
}

}  // namespace

void RunStrikeEffects(Game& game) { RunPass(game, true); }
void RunSkillEffects(Game& game) { RunPass(game, false); }

bool PayMp(Game& game, int mp) {
  // All or nothing: too little Mp leaves the hero's Mp untouched.
  if (game.hero.Mp < mp) return false;
  game.hero.Mp -= mp;
  return true;
}

}  // namespace realm
