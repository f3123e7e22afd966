// 雷电术: the hero's bolt, the spirit's bolt and the weapon's bolt.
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

constexpr int kBoltMp = 2;
constexpr int kStrikeTick = 12;
constexpr int kHeroCast = 0, kSpiritCast = 1;

// Whether the bolt falls at all: a monster on its cell, or the hero's cast with a locked target.
bool BoltFalls(const Game& game, const SkillEffect& e) {
  // A hero cast with a target held in SpellTarget falls even on an empty cell, so its sound plays
  // although StruckSlot may still return 0.
  return MonsterOnCell(game, e.X, e.Y) > 0 || (e.Param == kHeroCast && game.hero_input.SpellTarget > 0);
}

// The monster the bolt falls on; 0 when none.
int StruckSlot(Game& game, const SkillEffect& e) {
  const int on_cell = MonsterOnCell(game, e.X, e.Y);
  int& locked = game.hero_input.SpellTarget;
  if (e.Param != kHeroCast || !game.options.MagicLock) return on_cell;
  // A held target is hit wherever it stands; without one, the write through the reference makes
  // the monster on the cell the target of later casts.
  if (locked > 0) return locked <= kMaxMonsterSlots ? locked : 0;
  locked = on_cell;
  return on_cell;
}

// Draw order is luck, Mc roll, defence, set bonus; moving a line changes what a given random
// sequence yields. Level 3 with a roll of 10 and no luck gives 3 * 3 - 3 + 10 = 16 before the
// corpse bonus.
int32_t BoltDamage(Game& game, const MonsterKind& kind, int param) {
  const PlayerCharacter& hero = game.hero;
  platform::Random& random = game.random();
  const int32_t luck = DrawInt(random, 11) < 4 ? hero.Luck : 0;
  int32_t base = NearestInt(3 * SkillLevel(hero, 11) - 3 + random.Roll(hero.Mc, hero.McMax) + luck);
  base += CorpseBonus(game, kind);
  // Replaces the whole sum, luck and corpse bonus included, though their draws are already spent;
  // spirit level 2 gives 35.
  if (param == kSpiritCast) base = 10 * game.combat.SpiritLevel + 15;
  const int32_t defence = SpellDefenceRoll(game, kind);
  const int32_t attack = WithSetBonus(game, base);
  return std::max(1, attack + WeaponBonus(game) - defence);
}

void Strike(Game& game, const SkillEffect& e) {
  if (!BoltFalls(game, e)) return;
  PlaySkillSound(game, "雷电2.wav");
  const int slot = StruckSlot(game, e);
  if (slot == 0) return;
  const MonsterKind* kind = KindOf(game, game.map.Slots[static_cast<size_t>(slot)]);
  if (kind == nullptr) return;
  LandSpellHit(game, slot, BoltDamage(game, *kind, e.Param), e.X, e.Y);
}

}  // namespace

EffectOutcome StepLightningEffect(Game& game, SkillEffect& e) {
  // Count is already 1 on the first step, so the hero's cast pays once, and a failed payment ends
  // the pass for the slots after it too.
  if (e.Count == 1 && e.Param == kHeroCast && !PayMp(game, kBoltMp)) {
    e = SkillEffect{};
    return EffectOutcome::SkipPass;
  }
  if (e.Count == kStrikeTick) Strike(game, e);
  const int frame = e.Count / 3;
  // Counts 1 and 2 give frame 0, which draws nothing; the effect moves from its fixed screen spot
  // to the target cell from Count 9.
  if (e.Count <= 8) {
    DrawSkillFrame(game, 11, frame, 336 + game.world.ScrollX, 160 + game.world.ScrollY);
  } else {
    DrawSkillFrameAtCell(game, 11, frame, e.X, e.Y);
  }
  if (e.Count > 22) e = SkillEffect{};
  return EffectOutcome::Continue;
}

}  // namespace realm
