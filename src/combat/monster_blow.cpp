/*
 * Turns one monster attack into changes on the hero and the monster's slot. MonsterBlow settles
 * outcome and raw damage first, then RollSideEffects rolls poison, life steal and paralysis, and
 * last the shield and HP take the damage. All rolls draw from game.random(), so reordering them
 * changes the results that follow.
 */
#include "combat/monster_blow.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/cell_effects.h"
#include "combat/draws.h"
#include "core/floating_text.h"
#include "combat/monster_kinds.h"
#include "core/game.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace realm {

namespace {

enum class BlowOutcome : uint8_t { Landed, Dodged, OutOfReach };

bool WearsManaShield(const PlayerCharacter& hero) {
  for (int slot : {8, 9}) {
    const ItemRecord& ring = hero.Items[slot];
    if (!ring.IsEmpty() && ring.Pic1 == kManaShieldIcon) return true;
  }
  return false;
}

// Damage left after the mana shield took what Mp can pay.
int32_t AbsorbByShield(PlayerCharacter& hero, int32_t damage) {
  if (!WearsManaShield(hero)) return damage;
  if (hero.Mp < damage) {
    // With damage 12 and Mp 5, Mp drops to 0 and 7 goes on to HP.
    damage -= hero.Mp;
    hero.Mp = 0;
    return damage;
  }
  hero.Mp -= damage;
  return 0;
}

void RollSideEffects(Game& game, MonsterSlot& slot, const MonsterKind& kind) {
  platform::Random& random = game.random();
  PlayerCharacter& hero = game.hero;
  // Replaces any poison time still running; a draw of 100 with Luck 2 gives 800.
  if (DrawInt(random, 100) < kind.zd) hero.PoisonTime = NearestInt(DrawInt(random, 300) + 800 - hero.Luck * 50);
  if (kind.XiHP > 0) {
    if (DrawInt(random, 10) < kind.XiHP) {
      // The gain does not depend on the damage dealt; the cap below keeps Hp within the kind's
      // full value.
      const double gain = random.Rnd() * (IsRanged(kind) ? 5 : 2);
      slot.Hp = NearestInt(slot.Hp + gain + 1);
    }
    slot.Hp = std::min(slot.Hp, kind.Hp);
  }
  if (DrawInt(random, 100) < kind.MaBi) {
    game.combat.ParalysisTime = 120;
    const WorldState& w = game.world;
    StartCellEffect(game, 3, HeroGridX(w) - 1, HeroGridY(w) - 1, 0);
  }
}

}  // namespace

void MonsterBlow(Game& game, MonsterSlot& slot, const MonsterKind& kind) {
  platform::Random& random = game.random();
  PlayerCharacter& hero = game.hero;
  WorldState& w = game.world;
  int32_t damage = 0;
  BlowOutcome outcome = BlowOutcome::Landed;
  if (IsRanged(kind)) {
    damage = random.Roll(kind.Dc, kind.DcMax) - random.Roll(hero.Mf, hero.MfMax);
  } else {
    const bool in_reach = std::abs(slot.X - HeroGridX(w)) <= 2 && std::abs(slot.Y - HeroGridY(w)) <= 2;
    // Drawn even when out of reach, where the result is ignored and no "MISS" appears.
    const bool dodged = DrawInt(random, 15) < hero.Nb;
    if (!in_reach) {
      outcome = BlowOutcome::OutOfReach;
    } else if (dodged) {
      outcome = BlowOutcome::Dodged;
    } else {
      damage = random.Roll(kind.Dc, kind.DcMax) - random.Roll(hero.Df, hero.DfMax);
    }
  }
  RollSideEffects(game, slot, kind);
  // The floor of 1 comes before the shield, so a fully absorbed blow shows "0".
  if (outcome == BlowOutcome::Landed) damage = AbsorbByShield(hero, std::max(damage, 1));
  hero.HP = std::max(0, hero.HP - damage);
  if (w.Action == ActionState::Stand) {
    w.Action = ActionState::Hit;
    w.ActionTick = 0;
  }
  if (outcome == BlowOutcome::Landed) FloatOverHero(game, std::to_string(damage), 255, 50, 50);
  if (outcome == BlowOutcome::Dodged) FloatOverHero(game, "MISS", 255, 50, 50);
}

}  // namespace realm
