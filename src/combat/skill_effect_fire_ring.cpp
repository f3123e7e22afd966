// 太极炎阵: rings of fire around the hero, each starting the next while it burns.
#include <algorithm>

#include "combat/draws.h"
#include "combat/monster_kinds.h"
#include "combat/skill_effect_kinds.h"
#include "combat/skill_hits.h"
#include "core/game.h"
#include "items/character_record.h"
#include "platform/random.h"

namespace realm {

namespace {

constexpr int kFireRingMp = 100;
constexpr int kHeroCastParam = 20;
constexpr int kRingAnchorX = 336, kRingAnchorY = 224;

// Every monster within 2 cells of the hero, columns left to right, each top to bottom.
void BurnAround(Game& game) {
  // The hero's cell is read when the ring burns, so each ring is centred on where he stands then,
  // not where he cast.
  const PlayerCharacter& hero = game.hero;
  const int level = SkillLevel(hero, 15);
  const int hx = HeroGridX(game.world), hy = HeroGridY(game.world);
  for (int x = hx - 2; x <= hx + 2; ++x) {
    for (int y = hy - 2; y <= hy + 2; ++y) {
      const int slot = MonsterOnCell(game, x, y);
      if (slot == 0) continue;
      const MonsterKind* kind = KindOf(game, game.map.Slots[static_cast<size_t>(slot)]);
      if (kind == nullptr) continue;
      // Only a third of the draw above Mc counts, rounded down.
      const int32_t spread = FloorDiv(DrawInt(game.random(), hero.McMax - hero.Mc + 1), 3);
      const int32_t defence = SpellDefenceRoll(game, *kind);
      // A hit takes at least 1: spread 3, Mc 10 and level 2 make 23, which a defence of 30 would
      // bring to -7.
      LandSpellHit(game, slot, std::max(1, spread + hero.Mc + 5 * level - defence), x, y);
    }
  }
}

}  // namespace

EffectOutcome StepFireRingEffect(Game& game, SkillEffect& e) {
  // Only the first ring carries Param 20 and costs MP; the rings it leads to carry less and are
  // free.
  if (e.Count == 1 && e.Param == kHeroCastParam && !PayMp(game, kFireRingMp)) {
    e = SkillEffect{};
    return EffectOutcome::Continue;
  }
  // Burning waits for Count 2, so an unpaid cast, cleared at Count 1, harms nothing.
  if (e.Count == 2) BurnAround(game);
  if (e.Count == 3) PlaySkillSound(game, "地狱火焰.wav");
  DrawSkillFrame(game, 15, e.Count / 3, kRingAnchorX, kRingAnchorY);
  // Param counts the rings still to come: a cast at 20 hands on 19, then 18, down to 0, which
  // makes up to 21 rings. The next one starts before this one ends at Count 35, so the fire
  // overlaps without a gap.
  if (e.Count == 29 && e.Param > 0) StartSkillEffect(game, 15, 0, 0, 0, e.Param - 1);
  if (e.Count > 34) e = SkillEffect{};
  return EffectOutcome::Continue;
}

}  // namespace realm
