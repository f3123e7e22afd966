#include "saves/save_preparation.h"

#include "core/cell_effects.h"
#include "core/skill_effects.h"
#include "core/game.h"
#include "items/character_panel.h"
#include "items/character_record.h"
#include "items/spirit_shape.h"

namespace realm {

namespace {

constexpr int kShieldSkill = 7;
constexpr int kClosingFlash = 2;
constexpr int kSpiritShapeEffect = 8;

void EndShields(Game& game) {
  for (int i = 1; i <= kSkillEffectSlots; ++i) {
    SkillEffect& effect = game.combat.Effects[static_cast<size_t>(i)];
    if (effect.Type != kShieldSkill) continue;
    // The bonus is given on the shield's first frame; one not yet drawn has given nothing.
    const bool bonus_given = effect.Count >= 1;
    effect = SkillEffect{};
    StartCellEffect(game, kClosingFlash, 0, 0, 0);
    if (bonus_given) {
      const int level = SkillLevel(game.hero, kShieldSkill);
      game.hero.DfMax -= 3 * level;
      game.hero.MfMax -= level;
    }
    RefreshCharacterPanel(game);
  }
}

void EndSpiritShape(Game& game) {
  for (int i = 1; i <= kCellEffectCount; ++i) {
    CellEffect& effect = game.combat.CellEffects[static_cast<size_t>(i)];
    if (effect.Type != kSpiritShapeEffect || effect.Param < 1 || effect.Param > 7) continue;
    // An entry whose shape has not been taken yet holds nothing to undo.
    if (!InSpiritShape(game.hero)) continue;
    // The shape's own visit ends it only with McMax at 0, as it is while the shape is worn.
    if (game.hero.McMax > 0) game.hero.McMax = 0;
    SpiritShapeVisit(game, effect);
  }
}

}  // namespace

void EndUnsavedStates(Game& game) {
  EndShields(game);
  EndSpiritShape(game);
}

}  // namespace realm
