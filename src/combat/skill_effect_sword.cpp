// The sword skills' effects: 斩空 and 火龙剑法 follow the swing, 震气斩 strikes around the hero.
#include <algorithm>

#include "combat/draws.h"
#include "combat/hero_swing.h"
#include "combat/skill_effect_kinds.h"
#include "combat/skill_hits.h"
#include "core/game.h"
#include "items/character_record.h"
#include "platform/random.h"

namespace realm {

namespace {

constexpr int kHeroAnchorX = 384, kHeroAnchorY = 256;
constexpr int kSlashSoundTick = 18;
constexpr int kSlashStrikeStep = 4;
constexpr int kFacingLeft = 6;

// Ties the effect to the swing: standing still or dying ends it, since the two effects that use
// this test have no end Count of their own.
bool SwingGoesOn(const Game& game) { return game.world.Action != ActionState::Stand && game.hero.HP >= 1; }

// One 斩空 cell: the i-th tried cell (i = 1, 2); no defence roll.
void SlashCell(Game& game, int x, int y, int i) {
  const int slot = MonsterOnCell(game, x, y);
  if (slot == 0) return;
  const PlayerCharacter& hero = game.hero;
  const int level = SkillLevel(hero, 2);
  // The second tried cell gets the larger bonus. Level 2 with a roll of 10 and Luck 1 gives 13, so
  // 16 for the first cell and 19 for the second.
  const int32_t base = NearestInt(level + game.random().Roll(hero.Dc, hero.DcMax) + hero.Luck) + 3 * i;
  // The floor of 1 applies before the weapon bonus is added.
  const int32_t attack = std::max(1, WithSetBonus(game, base));
  LandSpellHit(game, slot, attack + WeaponBonus(game), x, y);
}

void SlashStrike(Game& game) {
  const WorldState& w = game.world;
  const Step s = DirectionStep(w.Facing);
  const int hx = HeroGridX(w), hy = HeroGridY(w);
  // Facing left the far cell is tried first.
  const int first = w.Facing == kFacingLeft ? 3 : 2;
  const int second = w.Facing == kFacingLeft ? 2 : 3;
  SlashCell(game, hx + first * s.dx, hy + first * s.dy, 1);
  SlashCell(game, hx + second * s.dx, hy + second * s.dy, 2);
}

}  // namespace

EffectOutcome StepSlashEffect(Game& game, SkillEffect& e) {
  if (!SwingGoesOn(game)) {
    e = SkillEffect{};
    return EffectOutcome::Continue;
  }
  const WorldState& w = game.world;
  // A facing owns six frames in a row, so facing 6 at step 4 draws frame 40.
  DrawSkillFrame(game, 2, w.AnimStep + w.Facing * 6, kHeroAnchorX, kHeroAnchorY);
  if (w.ActionTick == kSlashSoundTick) PlaySkillSound(game, "斩空.wav");
  // The remainder test keeps a step that lasts several ticks from striking on those between frame
  // changes. SwingFrameInterval must not return 0 here.
  if (w.ActionTick % SwingFrameInterval(game.hero.DcSpeed) == 0 && w.AnimStep == kSlashStrikeStep) {
    SlashStrike(game);
  }
  return EffectOutcome::Continue;
}

// Draws over the swing and deals no damage itself.
EffectOutcome StepCritEffect(Game& game, SkillEffect& e) {
  if (!SwingGoesOn(game)) {
    e = SkillEffect{};
    return EffectOutcome::Continue;
  }
  const WorldState& w = game.world;
  DrawSkillFrame(game, 3, w.AnimStep + w.Facing * 6, kHeroAnchorX, kHeroAnchorY);
  return EffectOutcome::Continue;
}

EffectOutcome StepPowerStrikeEffect(Game& game, SkillEffect& e) {
  const WorldState& w = game.world;
  // Runs on Count alone, so the strike lands at 8 even if the swing has stopped by then.
  if (e.Count == 8) {
    const PlayerCharacter& hero = game.hero;
    const int level = SkillLevel(hero, 4);
    const int hx = HeroGridX(w), hy = HeroGridY(w);
    // Clockwise from the cell above.
    for (int dir = 0; dir < 8; ++dir) {
      const Step s = DirectionStep(dir);
      const int slot = MonsterOnCell(game, hx + s.dx, hy + s.dy);
      if (slot == 0) continue;
      // No defence, set bonus or weapon bonus takes part: level 3 with a roll of 10 and Luck 2
      // deals 18.
      const int32_t damage = std::max(1, NearestInt(2 * level + game.random().Roll(hero.Dc, hero.DcMax) + hero.Luck));
      LandSpellHit(game, slot, damage, hx + s.dx, hy + s.dy);
    }
  }
  // Four frames per facing; facing 0 starts at frame 0, which stays undrawn until Count 4.
  DrawSkillFrame(game, 4, e.Count / 4 + w.Facing * 4, kHeroAnchorX, kHeroAnchorY);
  if (e.Count > 14) e = SkillEffect{};
  return EffectOutcome::Continue;
}

}  // namespace realm
