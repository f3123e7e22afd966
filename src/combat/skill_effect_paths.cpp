// The effects that travel cell by cell along the facing: 怒石 and 疾风奔驰; and the 3 by 3
// whirlwind strike they share with 疾风阵.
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

constexpr int kBoulderMp = 4, kBoulderHeroParam = 4;
// The hero's Param also counts the cells still to come: 5 down to 0 makes six cells, and the
// boulder's 4 makes five.
constexpr int kGaleMp = 12, kGaleHeroParam = 5;
constexpr int kWhirlwindMp = 5;
constexpr int kCellTicks = 8;
// Eight steps of 6 by 4 pixels shift the frame by 48 by 32 in total before the next cell takes
// over.
constexpr int kStepX = 6, kStepY = 4;

// The boulder's hit on the monster of its cell.
void BoulderHit(Game& game, const SkillEffect& e) {
  const int slot = MonsterOnCell(game, e.X, e.Y);
  if (slot == 0) return;
  const MonsterKind* kind = KindOf(game, game.map.Slots[static_cast<size_t>(slot)]);
  if (kind == nullptr) return;
  const PlayerCharacter& hero = game.hero;
  platform::Random& random = game.random();
  const int32_t luck = DrawInt(random, 11) < 4 ? hero.Luck : 0;
  // Half the rolled spread plus half of Mc. With Mc 10, McMax 15, a random value of 0.5, level 3
  // and no luck: 3 halves down to 1, plus 6 - 2, plus 5, gives 10.
  int32_t base = FloorDiv(NearestInt(random.Rnd() * (hero.McMax - hero.Mc + 1)), 2) + 2 * SkillLevel(hero, 12) - 2 +
                 luck + FloorDiv(hero.Mc, 2);
  base += CorpseBonus(game, *kind);
  const int32_t defence = SpellDefenceRoll(game, *kind);
  const int32_t attack = WithSetBonus(game, base);
  LandSpellHit(game, slot, std::max(1, attack + WeaponBonus(game) - defence), e.X, e.Y);
}

// Moves one step, draws the cell's frame (fading on the last cell) and at Count 8 hands over
// to the next cell. The slot is free afterwards when it handed over.
void TravelAndHandOver(Game& game, SkillEffect& e, int set, int frame) {
  const Step s = DirectionStep(e.Dir);
  e.OffsetX += kStepX * s.dx;
  e.OffsetY += kStepY * s.dy;
  // Param 0 marks the last cell, where alpha falls from 225 at Count 1 to 15 at Count 8.
  const int alpha = e.Param == 0 ? 255 - 30 * e.Count : 255;
  DrawSkillFrameAtCell(game, set, frame, e.X, e.Y, e.OffsetX, e.OffsetY, alpha);
  if (e.Count != kCellTicks) return;
  e.OffsetX = e.OffsetY = 0;
  // The copy keeps the values for the start call, and the old slot is cleared after it. The
  // successor must therefore sit in another slot, or the clearing would wipe it.
  const SkillEffect done = e;
  if (done.Param >= 1) StartSkillEffect(game, done.Type, done.X + s.dx, done.Y + s.dy, done.Dir, done.Param - 1);
  e = SkillEffect{};
}

}  // namespace

// Goes row by row from the top and includes the centre cell. A monster found gets its own attack,
// defence and set bonus draws, and neither luck nor the corpse bonus counts here. At level 1 the
// skill term is 0, leaving the Mc roll.
void StrikeSquareAround(Game& game, int skill, int x, int y) {
  const PlayerCharacter& hero = game.hero;
  const int level = SkillLevel(hero, skill);
  for (int cy = y - 1; cy <= y + 1; ++cy) {
    for (int cx = x - 1; cx <= x + 1; ++cx) {
      const int slot = MonsterOnCell(game, cx, cy);
      if (slot == 0) continue;
      const MonsterKind* kind = KindOf(game, game.map.Slots[static_cast<size_t>(slot)]);
      if (kind == nullptr) continue;
      const int32_t base = NearestInt(3 * level - 3 + game.random().Roll(hero.Mc, hero.McMax));
      const int32_t defence = SpellDefenceRoll(game, *kind);
      const int32_t attack = WithSetBonus(game, base);
      LandSpellHit(game, slot, std::max(1, attack + WeaponBonus(game) - defence), cx, cy);
    }
  }
}

EffectOutcome StepBoulderEffect(Game& game, SkillEffect& e) {
  // Later cells start with a smaller Param, so they neither pay nor play the sound again.
  if (e.Count == 1 && e.Param == kBoulderHeroParam) {
    if (!PayMp(game, kBoulderMp)) {
      e = SkillEffect{};
      return EffectOutcome::Continue;
    }
    PlaySkillSound(game, "怒石.wav");
  }
  // A monster that stays on the cell is hit twice, as the boulder enters and as it leaves. This
  // must run before TravelAndHandOver, which clears the effect at Count 8.
  if (e.Count == 1 || e.Count == kCellTicks) BoulderHit(game, e);
  TravelAndHandOver(game, e, 12, e.Count);
  return EffectOutcome::Continue;
}

EffectOutcome StepWhirlwindEffect(Game& game, SkillEffect& e) {
  if (e.Count == 1) {
    if (!PayMp(game, kWhirlwindMp)) {
      e = SkillEffect{};
      // Unlike the two travelling effects, a whirlwind that can't be paid for also stops the rest
      // of the pass.
      return EffectOutcome::SkipPass;
    }
    PlaySkillSound(game, "旋风.wav");
  }
  if (e.Count == 8) StrikeSquareAround(game, 13, e.X, e.Y);
  DrawSkillFrameAtCell(game, 13, e.Count / 2, e.X, e.Y);
  if (e.Count >= 23) e = SkillEffect{};
  return EffectOutcome::Continue;
}

EffectOutcome StepGaleEffect(Game& game, SkillEffect& e) {
  if (e.Count == 1 && e.Param == kGaleHeroParam) {
    if (!PayMp(game, kGaleMp)) {
      e = SkillEffect{};
      return EffectOutcome::Continue;
    }
    PlaySkillSound(game, "旋风.wav");
  }
  // From a start of 5, the even values 4, 2 and 0 strike on the second, fourth and sixth cells, so
  // the centres of the squares lie two cells apart.
  if (e.Count == 2 && e.Param % 2 == 0) StrikeSquareAround(game, 14, e.X, e.Y);
  // Frame 0 at Count 1 draws nothing, so the gale shows from Count 2.
  TravelAndHandOver(game, e, 13, e.Count - 1);
  return EffectOutcome::Continue;
}

}  // namespace realm
