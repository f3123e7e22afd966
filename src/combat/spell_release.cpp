/*
 * Turns the chosen skill number, NowMc, into its effect. ReleaseSpell checks that the skill is
 * learned, then either flips the power-hit switch or starts a skill effect with the place, facing
 * and extra value that skill uses.
 */
#include "combat/spell_release.h"

#include "core/screen_messages.h"
#include "core/skill_effects.h"
#include "core/game.h"
#include "items/character_record.h"

namespace realm {

void TogglePowerHit(Game& game) {
  bool& on = game.combat.PowerHitOn;
  on = !on;
  PostMessage(game, on ? "震气斩开启" : "震气斩关闭", 255, 255, 0);
}

void ReleaseSpell(Game& game) {
  // The range test comes first, so SkillLevel is asked only about numbers 1..kSkillCount.
  const int skill = game.hero.NowMc;
  // An unlearned skill has nothing to release.
  if (skill < 1 || skill > kSkillCount || SkillLevel(game.hero, skill) < 1) return;
  const WorldState& w = game.world;
  const int tx = game.hero_input.CastTargetX, ty = game.hero_input.CastTargetY;
  const int hx = HeroGridX(w), hy = HeroGridY(w);
  // Skills 5, 11 and 13 go to the cast target, while 12 and 14 start at the hero's cell and take
  // his facing. Numbers without a case release nothing.
  switch (skill) {
    case 4: TogglePowerHit(game); break;
    case 5: StartSkillEffect(game, 5, tx, ty, 0, 0); break;
    case 7:
    case 8:
    case 10: StartSkillEffect(game, skill, 0, 0, 0, 0); break;
    case 11:
    case 13: StartSkillEffect(game, skill, tx, ty, 0, 0); break;
    case 12: StartSkillEffect(game, 12, hx, hy, w.Facing, 4); break;
    case 14: StartSkillEffect(game, 14, hx, hy, w.Facing, 5); break;
    case 15: StartSkillEffect(game, 15, 0, 0, 0, 20); break;
    default: break;
  }
}

}  // namespace realm
