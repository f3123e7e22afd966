/*
 * Starts skill effects in a fixed set of slots, after checking whether a running one of the same
 * type forbids it.
 */
#include "core/skill_effects.h"

#include "core/game.h"

namespace realm {

namespace {
bool Refused(const SkillEffect& running, int type, int param) {
  if (running.Type != type) return false;
  if (type == 7 || type == 10) return true;
  if (type == 14) return running.Param < 1;
  if (type == 15) return param == 8 && running.Param > 1;
  return false;
}
}  // namespace

void StartSkillEffect(Game& game, int type, int x, int y, int dir, int param) {
  SkillEffectSlots& slots = game.combat.Effects;
  // All slots are checked before one is taken, because the refusing effect may sit behind a free
  // slot.
  for (int i = 1; i <= kSkillEffectSlots; ++i)
    if (Refused(slots[i], type, param)) return;
  for (int i = 1; i <= kSkillEffectSlots; ++i) {
    if (slots[i].Type != 0) continue;
    slots[i] = SkillEffect{x, y, 0, 0, type, 0, param, dir};
    return;
  }
}

}  // namespace realm
