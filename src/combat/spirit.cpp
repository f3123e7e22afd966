/*
 * Runs the spirit as a state machine counted in ticks. Each active pass adds one to SpiritTick; at
 * tick 1 of Idle, Decide chooses between following, healing, attacking and wandering, and the
 * chosen state plays its own tick 1 in that same pass. Fly and Cast end in Idle at tick 0, so the
 * next pass decides again. Position, state and tick are kept in game.combat between passes.
 */
#include "combat/spirit.h"

#include <string>

#include "core/cell_effects.h"
#include "combat/draws.h"
#include "combat/fight_sounds.h"
#include "core/floating_text.h"
#include "combat/monsters.h"
#include "core/skill_effects.h"
#include "core/animation.h"
#include "core/cell_size.h"
#include "core/game.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace realm {

namespace {

constexpr uint32_t kCastPauseMs = 1500;

struct SpiritPass {
  Game& game;
  CombatState& c;
  PlayerCharacter& hero;
  platform::Random& random;
  uint32_t now;
};

void StartFlight(CombatState& c) {
  c.SpiritState = SpiritAction::Fly;
  c.SpiritTick = 1;
}

// Leaves the tick alone: a cast starts from Decide, which runs at tick 1, the tick on which Cast
// notes the time and plays its sound.
void StartCast(CombatState& c) { c.SpiritState = SpiritAction::Cast; }

// The points go into HpPool, not straight into HP, so the number appears at once while the healing
// arrives gradually.
void Heal(SpiritPass& p, int pool, int shown) {
  PlayFightSound(p.game, "HP恢复.Wav");
  p.c.HpPool += pool;
  StartSkillEffect(p.game, 8, 0, 0, 0, 1);
  FloatOverHero(p.game, std::to_string(shown), 255, 255, 255);
  StartCast(p.c);
}

void PoisonMonster(SpiritPass& p, MonsterSlot& m, int x, int y) {
  PlayFightSound(p.game, "下毒.wav");
  // At level 2 the draw is added to 600 + 100 = 700 ticks.
  m.PoisonTicks = NearestInt(DrawInt(p.random, 300) + 600 + 50 * p.c.SpiritLevel);
  StartCellEffect(p.game, 5, x - 1, y - 1, 0);
}

// Looks over the view for a monster to poison or strike (one chance in three per monster
// cell). True when it cast.
bool Attack(SpiritPass& p) {
  const WorldState& w = p.game.world;
  for (int x = w.ViewX + 2; x <= w.ViewX + 13; ++x) {
    for (int y = w.ViewY + 2; y <= w.ViewY + 13; ++y) {
      // Drawn for every cell visited, before looking for a monster, so empty cells use up random
      // numbers too.
      const bool picked = DrawInt(p.random, 3) == 1;
      const OccupancyCode code = OnGrid(x, y) ? p.game.map.Occupancy(x, y) : OccupancyCode::Free();
      if (!picked || !code.IsMonster() || code.Slot() > kMaxMonsterSlots) continue;
      MonsterSlot& m = p.game.map.Slots[code.Slot()];
      const bool poisoned = m.PoisonTicks > 0;
      // A level 1 spirit passes over poisoned monsters; from level 2 on it strikes them.
      if (poisoned && p.c.SpiritLevel <= 1) continue;
      if (poisoned) {
        StartSkillEffect(p.game, 11, x, y, 0, 1);
      } else {
        PoisonMonster(p, m, x, y);
      }
      StartCast(p.c);
      return true;
    }
  }
  return false;
}

// A turn alone leaves the state Idle, so the spirit stands through a full idle run before it
// decides again.
void Wander(SpiritPass& p) {
  const int r = DrawInt(p.random, 9);
  if (r >= 1 && r <= 4) {
    p.c.SpiritDir = DrawInt(p.random, 8);
  } else if (r >= 5 && r <= 7) {
    StartFlight(p.c);
  }
}

// The order is the priority: staying near the view's centre comes first, then the large heal, the
// small heal, an attack, and wandering when nothing else was done.
void Decide(SpiritPass& p) {
  CombatState& c = p.c;
  const WorldState& w = p.game.world;
  const int sx = c.SpiritX - (w.ViewX + 7);
  const int sy = c.SpiritY - (w.ViewY + 7);
  // Too far off to fly back, the spirit is put near the centre and flies one cell on from there.
  // At sx = 10 it jumps; at sx = 7 it only turns and flies back.
  if (sx < -9 || sx > 9 || sy < -7 || sy > 7) {
    c.SpiritX = w.ViewX + 8;
    c.SpiritY = w.ViewY + 8;
    StartFlight(c);
    StartCellEffect(p.game, 10, c.SpiritX - w.ViewX + 1, c.SpiritY - w.ViewY + 1, 0);
    return;
  }
  if (sx < -6 || sx > 6 || sy < -4 || sy > 5) {
    c.SpiritDir = DirectionBySigns(-sx, -sy);
    StartFlight(c);
    return;
  }
  // Unsigned subtraction keeps the elapsed time right when the millisecond count wraps past zero.
  const bool rested = p.now - c.SpiritLastCast > kCastPauseMs;
  const bool healer = c.SpiritLevel == 3 && rested;
  const bool big_draw = p.random.Rnd() * 9 < 3;
  // The limit is cut to a whole number: with HpMax 90 it is 13, so HP must be 12 or less. If the
  // draw fails, the small heal below can still happen.
  if (healer && p.hero.HP < static_cast<int>(p.hero.HpMax * 0.15) && big_draw) {
    Heal(p, 10 * c.SpiritLevel, 10 * c.SpiritLevel);
    return;
  }
  const bool small_draw = p.random.Rnd() * 8 < 3;
  if (healer && p.hero.HP < static_cast<int>(p.hero.HpMax * 0.5) && small_draw) {
    Heal(p, 2, c.SpiritLevel - 1);
    return;
  }
  if (rested && Attack(p)) return;
  Wander(p);
}

// One tick of the spirit's run for its state; true on the ticks where it moved on.
bool SpiritFrames(CombatState& c, const FrameRun& run) {
  return StepFrames(run, c.SpiritDir, c.SpiritTick, c.SpiritFrame, c.SpiritSprite);
}

// One pixel step of the flight towards offset 0.
void FlightStep(CombatState& c) {
  const Step s = DirectionStep(c.SpiritDir);
  c.SpiritOffsetX += 6 * s.dx;
  c.SpiritOffsetY += 4 * s.dy;
}

void Idle(SpiritPass& p) {
  CombatState& c = p.c;
  SpiritFrames(c, kSpiritAnimation.idle);
  // The idle run is over at tick 4 x 11 - 1 = 43; going back to 0 makes the next pass tick 1,
  // which calls Decide.
  if (RunOver(kSpiritAnimation.idle, c.SpiritTick)) c.SpiritTick = 0;
}

void Fly(SpiritPass& p) {
  CombatState& c = p.c;
  // The cell changes at once and the offset starts one cell behind, so the picture glides after
  // it. Sideways, seven steps of 6 take the offset from -48 to -6, and the end of the run clears
  // the rest.
  if (c.SpiritTick == 1) {
    const Step s = DirectionStep(c.SpiritDir);
    c.SpiritX += s.dx;
    c.SpiritY += s.dy;
    c.SpiritOffsetX = -kCellWidth * s.dx;
    c.SpiritOffsetY = -kCellHeight * s.dy;
    FlightStep(c);
  }
  if (SpiritFrames(c, kSpiritAnimation.fly)) {
    if (c.SpiritFrame >= 2 && c.SpiritFrame <= 5) FlightStep(c);
    if (c.SpiritFrame == 6) {
      FlightStep(c);
      FlightStep(c);
    }
  }
  if (RunOver(kSpiritAnimation.fly, c.SpiritTick)) {
    c.SpiritOffsetX = 0;
    c.SpiritOffsetY = 0;
    c.SpiritState = SpiritAction::Idle;
    c.SpiritTick = 0;
    c.SpiritFrame = 0;
  }
}

void Cast(SpiritPass& p) {
  CombatState& c = p.c;
  SpiritFrames(c, kSpiritAnimation.cast);
  if (c.SpiritTick == 1) {
    c.SpiritLastCast = p.now;
    PlayFightSound(p.game, "精灵.wav");
  }
  if (RunOver(kSpiritAnimation.cast, c.SpiritTick)) {
    c.SpiritState = SpiritAction::Idle;
    c.SpiritTick = 0;
    c.SpiritFrame = 1;
  }
}

}  // namespace

void TickSpirit(Game& game) {
  CombatState& c = game.combat;
  PlayerCharacter& hero = game.hero;
  if (hero.Mp == 0) c.SpiritLevel = 0;
  if (c.SpiritLevel < 1 || hero.Mp < 1 || hero.HP < 1) return;
  SpiritPass p{game, c, hero, game.random(), game.clock().TickCount()};
  c.SpiritTick += 1;
  // Must stand before the switch, or a new flight or cast would miss its tick 1.
  if (c.SpiritState == SpiritAction::Idle && c.SpiritTick == 1) Decide(p);
  switch (c.SpiritState) {
    case SpiritAction::Idle: Idle(p); break;
    case SpiritAction::Fly: Fly(p); break;
    case SpiritAction::Cast: Cast(p); break;
  }
}

}  // namespace realm
