// The spells on the hero himself: 精神护盾 and 回生术.
#include "core/cell_effects.h"
#include "combat/skill_effect_kinds.h"
#include "combat/skill_hits.h"
#include "core/game.h"
#include "items/character_panel.h"
#include "items/character_record.h"

namespace realm {

namespace {

constexpr int kHeroAnchorX = 384, kHeroAnchorY = 256;
constexpr int kShieldMp = 10;
constexpr int kHealMp = 10;
constexpr int kClosingFlash = 2;
constexpr int kHeroCast = 0;

// Level 2 adds 6 to DfMax and 2 to MfMax.
void ShieldOn(Game& game) {
  const int level = SkillLevel(game.hero, 7);
  game.hero.DfMax += 3 * level;
  game.hero.MfMax += level;
  RefreshCharacterPanel(game);
  PlaySkillSound(game, "精神盾.wav");
}

// The level is read again here: one learned while the shield runs takes off more.
void ShieldOff(Game& game, SkillEffect& e) {
  StartCellEffect(game, kClosingFlash, 0, 0, 0);
  const int level = SkillLevel(game.hero, 7);
  game.hero.DfMax -= 3 * level;
  game.hero.MfMax -= level;
  e = SkillEffect{};
  RefreshCharacterPanel(game);
}

}  // namespace

EffectOutcome StepShieldEffect(Game& game, SkillEffect& e) {
  if (e.Count == 1) {
    if (!PayMp(game, kShieldMp)) {
      // Clearing the slot before ShieldOn means an unpaid cast never reaches ShieldOff.
      e = SkillEffect{};
      return EffectOutcome::SkipPass;
    }
    ShieldOn(game);
  }
  // Pictures 0 to 5, five frames each; afterwards the shield runs on undrawn.
  if (e.Count < 29) DrawSkillFrame(game, 7, e.Count / 5, kHeroAnchorX, kHeroAnchorY);
  // Level 1 lasts through Count 1200 and ends on 1201.
  if (e.Count > 600 * SkillLevel(game.hero, 7) + 600) ShieldOff(game, e);
  return EffectOutcome::Continue;
}

EffectOutcome StepHealEffect(Game& game, SkillEffect& e) {
  // Any other Param skips both the payment and the healing and just shows the glow.
  if (e.Count == 1 && e.Param == kHeroCast) {
    if (!PayMp(game, kHealMp)) {
      e = SkillEffect{};
      return EffectOutcome::Continue;
    }
    PlayerCharacter& hero = game.hero;
    // Adds to what the pool still holds: level 2, Luck 1 and a weapon bonus of 3 give 36.
    game.combat.HpPool += 6 * SkillLevel(hero, 8) + hero.Luck + WeaponBonus(game) + 20;
    PlaySkillSound(game, "HP恢复.Wav");
  }
  DrawSkillFrame(game, 8, e.Count / 4, kHeroAnchorX, kHeroAnchorY);
  // Checked after drawing, so Count 39 still shows picture 9 before the slot is freed.
  if (e.Count > 38) e = SkillEffect{};
  return EffectOutcome::Continue;
}

}  // namespace realm
