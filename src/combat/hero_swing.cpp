/*
 * Plays one sword swing tick by tick. HeroSwingTick picks the kind of swing at tick 1, moves the
 * animation on at a pace set by DcSpeed, and ends the swing; the fifth step calls HeroBlow, which
 * settles hit, damage and side effects on the cell ahead. The choice travels in the flags
 * PowerSwing, SlashSwing and CritSwing, which the later steps read and EndSwing clears. A power
 * swing gets its damage from the skill effect started at step four, not from the blow.
 */
#include "combat/hero_swing.h"

#include <algorithm>
#include <string>

#include "core/cell_effects.h"
#include "combat/draws.h"
#include "combat/fight_sounds.h"
#include "core/floating_text.h"
#include "combat/monster_kinds.h"
#include "core/skill_effects.h"
#include "combat/skill_hits.h"
#include "core/game.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "items/character_record.h"
#include "platform/text.h"

namespace realm {

namespace {

constexpr int kWeaponWithLightning = 47;
constexpr int kPowerSwingMp = 4;

int CappedSpeed(int dc_speed) { return std::min(dc_speed, 10); }

void ChooseSwing(Game& game) {
  CombatState& c = game.combat;
  PlayerCharacter& hero = game.hero;
  platform::Random& random = game.random();
  // A power swing takes precedence, and no skill draws are made for it.
  if (c.PowerHitOn && hero.Mp >= kPowerSwingMp) {
    c.PowerSwing = true;
    return;
  }
  const int l2 = SkillLevel(hero, 2);
  const int l3 = SkillLevel(hero, 3);
  // The draw is 0 to 8, so skill level 3 gives 3 chances in 9. The slash is tried first and the
  // critical blow only when it fails; EveryFireDragon skips the slash altogether.
  if (!c.EveryFireDragon && (c.EverySlash || DrawInt(random, 9) < l2)) {
    StartSkillEffect(game, 2, 0, 0, 0, 0);
    c.SlashSwing = true;
  } else if (c.EveryFireDragon || DrawInt(random, 9) < l3) {
    StartSkillEffect(game, 3, 0, 0, 0, 0);
    c.CritSwing = true;
  }
}

void NextSwingStep(Game& game) {
  WorldState& w = game.world;
  CombatState& c = game.combat;
  w.AnimStep += 1;
  // At the top speed the end tick is itself a step; the attack block has six frames, so the
  // last one is kept rather than showing the next direction's first.
  w.HeroFrame = w.Facing * 6 + 128 + std::min(w.AnimStep, 6);
  if (w.AnimStep == 3) {
    if (c.CritSwing) PlayFightSound(game, "会心一击.wav");
    if (c.PowerSwing) PlayFightSound(game, "会心一击.wav");
  }
  if (w.AnimStep == 4 && c.PowerSwing) {
    // Mp is checked when the swing is chosen but paid only here, so a swing broken off before this
    // step costs nothing.
    game.hero.Mp -= kPowerSwingMp;
    StartSkillEffect(game, 4, 0, 0, 0, 0);
  }
  if (w.AnimStep == 5) HeroBlow(game);
}

void EndSwing(Game& game) {
  WorldState& w = game.world;
  CombatState& c = game.combat;
  w.Action = ActionState::Stand;
  w.AnimStep = 0;
  // A blow that meets no monster leaves the slash or critical flag set; without this it would
  // carry over into the next swing.
  c.PowerSwing = c.SlashSwing = c.CritSwing = false;
  w.ActionTick = -1;
  // Ends the life-steal tint, which the hero's timers otherwise leave in place. The tint's alpha
  // is kept.
  w.HeroTint.r = w.HeroTint.g = w.HeroTint.b = 255;
}

void SwingSound(Game& game) { PlayFightSound(game, game.hero.WeaponForm < 1 ? "徒手.wav" : "挥空.wav"); }

// The damage of a hit before the monster's defence: the luck draw and the dice, the corpse
// bonus, or the critical blow's fixed base; then the set bonus.
int32_t AttackValue(Game& game, const MonsterKind& kind) {
  platform::Random& random = game.random();
  PlayerCharacter& hero = game.hero;
  CombatState& c = game.combat;
  // Four chances in 11 to add Luck.
  const bool lucky = DrawInt(random, 11) < 4;
  int32_t base = random.Roll(hero.Dc, hero.DcMax) + (lucky ? hero.Luck : 0);
  base += CorpseBonus(game, kind);
  // The slash adds no damage here; its gain is the certain hit in HeroBlow. The flag is used up by
  // this blow.
  if (c.SlashSwing) {
    c.SlashSwing = false;
  } else if (c.CritSwing) {
    c.CritSwing = false;
    // Replaces the dice, luck and corpse bonus: skill level 3 with DcMax 50 gives 16 x 50 / 10 =
    // 80.
    base = FloorDiv((3 * SkillLevel(hero, 3) + 7) * hero.DcMax, 10);
  }
  // A SetBonus of 5 adds 0 to 4; 0 adds nothing.
  return NearestInt(DrawInt(random, c.SetBonus) + base);
}

// Both ends can come up: Df 3 and DfMax 7 draw 0 to 4 and give 3 to 7.
int32_t DefenceRoll(platform::Random& random, const MonsterKind& kind) {
  return NearestInt(DrawInt(random, kind.DfMax - kind.Df + 1) + kind.Df);
}

// Called only for a monster that survived the blow. The three effects are drawn separately, so one
// hit can bring several.
void AfterHit(Game& game, MonsterSlot& m, int mx, int my) {
  platform::Random& random = game.random();
  PlayerCharacter& hero = game.hero;
  CombatState& c = game.combat;
  if (DrawInt(random, 100) < hero.MaBi) {
    m.ParalysisTicks = 150;
    StartCellEffect(game, 3, mx - 1, my - 1, 0);
  }
  // Each point of XiHP is one chance in six, so 6 or more works on every hit.
  if (hero.XiHP > 0 && DrawInt(random, 6) < hero.XiHP) {
    // The gain, 1 to Luck + 1, goes into the pool and not straight into HP; the hero's timers pay
    // it out point by point.
    c.HpPool = NearestInt(DrawInt(random, hero.Luck + 1) + c.HpPool + 1);
    game.world.HeroTint = Rgba{255, 100, 100, game.world.HeroTint.a};
  }
  // With Luck 2 the poison lasts 700 to 999 ticks. A new dose replaces the time left and does not
  // add to it.
  if (DrawInt(random, 100) < hero.zd) m.PoisonTicks = NearestInt(DrawInt(random, 300) + 600 + hero.Luck * 50);
  // Only an idle monster flinches; one in another state carries on with it.
  if (m.State == ActionState::Pause || m.State == ActionState::Stand) m.State = ActionState::Hit;
}

}  // namespace

int SwingFrameInterval(int dc_speed) { return 11 - CappedSpeed(dc_speed); }
// This is five intervals plus one. At DcSpeed 0 steps fall on ticks 0, 11, 22, 33, 44 and 55 and
// the swing ends at 56; at 10 it ends at 6.
int SwingEndTick(int dc_speed) { return 56 - 5 * CappedSpeed(dc_speed); }

void HeroSwingTick(Game& game) {
  WorldState& w = game.world;
  game.hero.InvisibleTime = 0;
  // Must come before the step below, as the third step, at tick 2 at the earliest, already reads
  // the flags.
  if (w.ActionTick == 1) ChooseSwing(game);
  if (w.ActionTick % SwingFrameInterval(game.hero.DcSpeed) == 0) NextSwingStep(game);
  if (w.ActionTick >= SwingEndTick(game.hero.DcSpeed)) EndSwing(game);
}

void HeroBlow(Game& game) {
  const WorldState& w = game.world;
  CombatState& c = game.combat;
  PlayerCharacter& hero = game.hero;
  const Step ahead = DirectionStep(w.Facing);
  const int tx = HeroGridX(w) + ahead.dx;
  const int ty = HeroGridY(w) + ahead.dy;
  if (hero.WeaponForm == kWeaponWithLightning) StartSkillEffect(game, 11, tx, ty, 0, 2);

  const OccupancyCode code = game.map.Occupancy(tx, ty);
  // A slot number beyond the array counts as no monster, which keeps the lookup in range.
  MonsterSlot* m = code.IsMonster() && code.Slot() <= kMaxMonsterSlots ? &game.map.Slots[code.Slot()] : nullptr;
  const MonsterKind* kind = m != nullptr ? KindOf(game, *m) : nullptr;
  if (kind == nullptr) {
    // A power swing has already had its sound at step three.
    if (!c.PowerSwing) SwingSound(game);
    return;
  }
  if (c.PowerSwing) return;  // the power strike around the hero deals the damage

  // The draw is 0 to 10: Acc 8 against Nb 3 hits on 0 to 5, six chances in 11. A lead of 10 never
  // misses and a negative one never hits, unless the swing is a slash or critical. The flags must
  // be read here, before AttackValue clears them.
  const bool hit = DrawInt(game.random(), 11) <= hero.Acc - kind->Nb || c.SlashSwing || c.CritSwing;
  if (!hit) {
    SwingSound(game);
    AddFloatingText(game, "MISS", tx - 1, ty - 1, 50, 50, 255);
    return;
  }
  PlayFightSound(game, hero.WeaponForm < 1 ? "徒手.wav" : "剑击.wav");
  const int32_t attack = AttackValue(game, *kind);
  // Every full 2000 Ex of the item in slot 1 adds one point, so 5000 adds 2.
  const int32_t weapon_bonus = hero.Items[1].Ex / 2000;
  // A hit costs at least 1: 10 + 2 against a defence of 15 would be -3 and becomes 1.
  const int32_t damage = std::max(1, attack + weapon_bonus - DefenceRoll(game.random(), *kind));
  m->Hp -= damage;
  if (m->Hp <= 0) {
    m->Hp = 0;
  } else {
    AfterHit(game, *m, tx, ty);
  }
  AddFloatingText(game, std::to_string(damage), tx - 1, ty - 1, 50, 50, 255);
}

}  // namespace realm
