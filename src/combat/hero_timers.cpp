/*
 * Advances the hero's timed conditions once per call of TickHeroTimers. Regeneration and the pools
 * go by the clock, while poison, paralysis and invisibility count calls. The steps share the
 * overlay mode and the tint, so their order sets which one shows: low health claims the overlay
 * before poison, and paralysis paints over the poison tint.
 */
#include "combat/hero_timers.h"

#include <algorithm>
#include <string>

#include "core/floating_text.h"
#include "core/game.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/saturating.h"

namespace realm {

namespace {

constexpr uint32_t kPoolStepMs = 31;
constexpr Rgba kPoisonTint{50, 255, 50, 255};
constexpr Rgba kParalysisTint{90, 90, 90, 255};

// The life-steal tint (255, 100, 100) is told by its blue.
bool ShowsLifeStealTint(const WorldState& w) { return w.HeroTint.b == 100; }

void SetTint(WorldState& w, Rgba tint) {
  w.HeroTint.r = tint.r;
  w.HeroTint.g = tint.g;
  w.HeroTint.b = tint.b;
}

// Runs before regeneration and the pools, so a locked value is already full: the regenerated point
// is cut off and the pool is emptied.
void Locks(Game& game) {
  if (game.combat.HpLock) game.hero.HP = game.hero.HpMax;
  if (game.combat.MpLock) game.hero.Mp = game.hero.MpMax;
}

void Regenerate(Game& game, uint32_t now) {
  CombatState& c = game.combat;
  PlayerCharacter& hero = game.hero;
  // The unsigned difference stays right when the tick counter wraps past its top. Setting
  // LastRegen to now means a long pause earns one point, not several.
  if (now - c.LastRegen <= static_cast<uint32_t>(c.RegenInterval)) return;
  c.LastRegen = now;
  // A script may have set a value at the top of the range: the step stops there.
  hero.HP = platform::SaturatingAdd(hero.HP, 1);
  hero.Mp = platform::SaturatingAdd(hero.Mp, 1);
  // At full health the added point is taken back and no number floats; going from 99 to 100 of 100
  // still shows it.
  if (hero.HP > hero.HpMax) {
    hero.HP = hero.HpMax;
  } else {
    FloatOverHero(game, "1", 255, 255, 255);
  }
  hero.Mp = std::min(hero.Mp, hero.MpMax);
}

void FlowPool(int32_t& pool, int32_t& value, int32_t max) {
  if (pool <= 0) return;
  if (value < max) {
    value += 1;
    pool -= 1;
  } else {
    // What is left over at full value is lost, not saved for the next wound.
    pool = 0;
  }
}

void Pools(Game& game, uint32_t now) {
  CombatState& c = game.combat;
  if (now - c.LastPoolStep <= kPoolStepMs) return;
  c.LastPoolStep = now;
  FlowPool(c.HpPool, game.hero.HP, game.hero.HpMax);
  FlowPool(c.MpPool, game.hero.Mp, game.hero.MpMax);
}

void LowHealthOverlay(Game& game) {
  WorldState& w = game.world;
  // Mode 3 is the death overlay, which must stay until a revival.
  if (w.FlashMode == 3) return;
  // With HpMax 100, HP 10 turns the overlay red and 12 does not.
  if (game.hero.HP < game.hero.HpMax * 0.11) {
    w.FlashColour = Rgba{255, 0, 0, w.FlashColour.a};
    w.FlashMode = 1;
  } else {
    w.FlashMode = 0;
  }
}

int PoisonLoss(platform::Random& random) {
  if (random.Rnd() * 10 < 5) return 1;
  // Reached in half the cases with a fresh draw, so the losses 1, 2 and 3 come up 50, 30 and 20
  // times in 100.
  if (random.Rnd() * 10 < 6) return 2;
  return 3;
}

void Poison(Game& game) {
  PlayerCharacter& hero = game.hero;
  WorldState& w = game.world;
  const bool paralysed = game.combat.ParalysisTime >= 1;
  // At 0 HP the countdown stands still, so poison can outlast death.
  if (hero.PoisonTime > 0 && hero.HP > 0) {
    hero.PoisonTime -= 1;
    // Taken only when the low-health check left the mode at 0, so red wins over green.
    if (w.FlashMode == 0) {
      w.FlashColour = Rgba{0, 255, 0, w.FlashColour.a};
      w.FlashMode = 2;
    }
    if (!paralysed && !ShowsLifeStealTint(w)) SetTint(w, kPoisonTint);
    // Tested after the decrement: a PoisonTime of 120 hurts at 60 and again at 0.
    if (hero.PoisonTime % 60 == 0) {
      const int loss = PoisonLoss(game.random());
      FloatOverHero(game, std::to_string(loss), 255, 255, 0);
      hero.HP = std::max(0, hero.HP - loss);
    }
    return;
  }
  if (!paralysed && !ShowsLifeStealTint(w)) SetTint(w, Rgba{});
  if (w.FlashMode == 2) w.FlashMode = 0;
}

void Invisibility(Game& game) {
  PlayerCharacter& hero = game.hero;
  if (hero.InvisibleTime < 1) {
    game.combat.HeroAlpha = 255;
    return;
  }
  hero.InvisibleTime -= 1;
  game.combat.HeroAlpha = 100;
}

}  // namespace

int RegenIntervalForLevel(int level) {
  static constexpr int kIntervals[4] = {8000, 6000, 5000, 3500};
  // Levels outside 0 to 3 use the nearest end: -1 gives 8000 and 5 gives 3500.
  return kIntervals[std::clamp(level, 0, 3)];
}

bool TickHeroTimers(Game& game) {
  const uint32_t now = game.clock().TickCount();
  // A dead hero's pools wait: they must not lift him off 0 during his dying animation.
  if (game.hero.HP > 0) {
    Locks(game);
    Regenerate(game, now);
    Pools(game, now);
  }
  LowHealthOverlay(game);
  Poison(game);
  WorldState& w = game.world;
  if (game.combat.ParalysisTime >= 1) {
    game.combat.ParalysisTime -= 1;
    SetTint(w, kParalysisTint);
    // Invisibility is not counted down on a paralysed tick. A ParalysisTime of 1 still holds him
    // for this tick.
    return false;
  }
  // On the tick the poison runs out, Poison has just painted its tint; this removes it at once.
  if (game.hero.PoisonTime <= 0 && !ShowsLifeStealTint(w)) SetTint(w, Rgba{});
  Invisibility(game);
  return true;
}

}  // namespace realm
