#include "combat/monsters.h"

#include <algorithm>
#include <cstdlib>

#include "core/cell_effects.h"
#include "combat/draws.h"
#include "combat/fight_sounds.h"
#include "core/floating_text.h"
#include "combat/monster_blow.h"
#include "combat/monster_death.h"
#include "combat/monster_kinds.h"
#include "core/animation.h"
#include "core/cell_size.h"
#include "core/game.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/saturating.h"
#include "items/character_record.h"

namespace realm {

namespace {

enum class Visit : uint8_t { Continue, EndPass };
// What a state's step asks for: go on with the next monster, end the pass, or run the
// interruption check and the (new) state's step again at once.
enum class StepResult : uint8_t { Continue, EndPass, Again };

constexpr uint32_t kChaseGiveUpMs = 40000;
constexpr int kChaseGiveUpHeal = 100;
constexpr int kBlizzardEvery = 10;

// One visit of one monster, with what the steps share.
struct MonsterVisit {
  Game& game;
  int number;
  MonsterSlot& m;
  const MonsterKind& kind;
  int dx, dy;  // the monster's cell minus the hero's, as the scan met it

  platform::Random& random() { return game.random(); }
  uint32_t Now() { return game.clock().TickCount(); }
  bool HeroInvisible() const { return game.hero.InvisibleTime != 0; }
  bool HeroInSight() const { return game.hero.HP > 0 && std::abs(dx) <= kind.Eye && std::abs(dy) <= kind.Eye; }
};

bool Multiple(int tick, int pace) { return tick % pace == 0; }

// A walker whose step has begun (it moved on Tick 1 and counts on). A walker on Tick 1 is
// only about to try its step, and a blocked one turns back to Tick 0: neither is under way,
// so a boxed-in monster at 0 Hp still dies instead of turning on for ever.
bool StepUnderWay(const MonsterSlot& m) { return m.State == ActionState::Move && m.Tick > 1; }

// --- steps 2 to 4: blizzard, poison, paralysis ------------------------------------------------

void Blizzard(MonsterVisit& v) {
  if (!v.game.combat.BlizzardActive) return;
  if (v.dy < -8 || v.dx < -8 || v.dx > 7) return;
  if (!Multiple(v.m.Tick, kBlizzardEvery)) return;
  v.m.Hp = std::max(0, v.m.Hp - 5 * SkillLevel(v.game.hero, 10));
}

int PoisonLoss(platform::Random& random) {
  if (random.Rnd() < 0.2) return 1;
  if (random.Rnd() < 0.4) return 2;
  if (random.Rnd() < 0.4) return 3;
  if (random.Rnd() < 0.5) return 4;
  if (random.Rnd() < 0.4) return 5;
  return 6;
}

void Poison(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  if (m.PoisonTicks < 1 || m.Hp < 1) {
    m.TintR = v.kind.R;
    m.TintG = v.kind.G;
    m.TintB = v.kind.B;
    return;
  }
  m.TintR = 80;
  m.TintG = 255;
  m.TintB = 80;
  m.PoisonTicks -= 1;
  if (!Multiple(m.PoisonTicks, 60)) return;
  const int loss = PoisonLoss(v.random());
  AddFloatingText(v.game, std::to_string(loss), m.X - 1, m.Y - 1, 255, 255, 0);
  m.Hp = std::max(0, m.Hp - loss);
}

// True when paralysis holds the monster for this pass. A walker is never held: holding one
// on the tick its step begins would let it count on afterwards without ever taking the step,
// drifting out of its cell with the frames of its previous state.
bool Paralysed(MonsterVisit& v) {
  if (v.m.ParalysisTicks <= 0 || v.m.Hp <= 0) return false;
  v.m.ParalysisTicks -= 1;
  return v.m.State != ActionState::Move;
}

// --- steps 6 to 8: sight, idle decision, interruption -----------------------------------------

// True when the monster noticed the hero (the idle decision is then skipped).
bool Sight(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  if (v.HeroInvisible() || m.State != ActionState::Stand) return false;
  if (m.Tick != 1 && m.Tick != 20) return false;
  if (!v.HeroInSight()) return false;
  m.State = IsRanged(v.kind) ? ActionState::Attack : ActionState::Chase;
  m.ChaseStart = static_cast<int32_t>(v.Now());
  return true;
}

void IdleDecision(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  if (m.State != ActionState::Stand || m.Tick != 1) return;
  const int r = DrawInt(v.random(), 10);
  if (r >= 1 && r <= 4) {
    m.Dir = DrawInt(v.random(), 8);
  } else if (r >= 5 && r <= 7) {
    m.State = ActionState::Move;
    m.Tick = 1;
  }
}

void Interruption(MonsterSlot& m) {
  const bool interruptible =
      m.State == ActionState::Chase || m.State == ActionState::Pause || m.State == ActionState::Stand;
  if (!interruptible || m.HitFlag != 1) return;
  m.HitFlag = 0;
  m.Tick = 1;
  m.State = ActionState::Hit;
}

// --- the states ---------------------------------------------------------------------------

// Starts the state's run on its first tick and moves it on one frame every `run.pace` ticks;
// true on the ticks where it moved on.
bool AdvanceFrames(MonsterSlot& m, const FrameRun& run) { return StepFrames(run, m.Dir, m.Tick, m.Frame, m.Sprite); }

void Idle(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  if (AdvanceFrames(m, kMonsterAnimation.stand)) {
    const bool growl = DrawInt(v.random(), 10) == 1;
    if (growl && m.Frame == 2) PlayMonsterSound(v.game, v.kind.Wav, 1);
  }
  if (RunOver(kMonsterAnimation.stand, m.Tick)) m.Tick = 0;
}

StepResult Chase(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  const uint32_t chased = v.Now() - static_cast<uint32_t>(m.ChaseStart);
  if (chased > kChaseGiveUpMs || v.game.hero.HP == 0) {
    m.State = ActionState::Stand;
    m.Hp = std::min(m.Hp + kChaseGiveUpHeal, v.kind.Hp);
    return StepResult::EndPass;
  }
  if (IsRanged(v.kind)) {
    if (std::abs(v.dx) <= v.kind.Eye && std::abs(v.dy) <= v.kind.Eye) {
      m.State = ActionState::Attack;
      return StepResult::Again;
    }
  } else if (std::abs(v.dx) <= 1 && std::abs(v.dy) <= 1 && (v.dx != 0 || v.dy != 0)) {
    m.Dir = DirectionBySigns(-v.dx, -v.dy);
    m.Tick = 0;
    m.State = ActionState::Attack;
    return StepResult::Continue;
  }
  const int towards = DirectionBySigns(-v.dx, -v.dy);
  m.Dir = towards >= 0 ? towards : DrawInt(v.random(), 8);
  m.State = ActionState::Move;
  m.Tick = 0;
  return StepResult::Continue;
}

bool StepBlocked(const Game& game, int x, int y) {
  if (!OnGrid(x, y)) return true;
  const OccupancyCode code = game.map.Occupancy(x, y);
  if (code.IsBlocked() || code.IsMonster()) return true;
  return x == HeroGridX(game.world) && y == HeroGridY(game.world);
}

void TurnAfterBlockedStep(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  m.Tick = 0;
  if (DrawInt(v.random(), 3) == 2) {
    m.Dir = DrawInt(v.random(), 8);
    return;
  }
  const int first = (m.Dir + 1) % 8;
  const int second = (m.Dir + 7) % 8;
  m.Dir = v.random().Rnd() < 0.5 ? first : second;
}

// Tries the step into the next cell; false when it was blocked (the monster turned instead).
bool StartStep(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  const Step step = DirectionStep(m.Dir);
  const int x = m.X + step.dx;
  const int y = m.Y + step.dy;
  if (StepBlocked(v.game, x, y)) {
    TurnAfterBlockedStep(v);
    return false;
  }
  MapGrid& map = v.game.map;
  if (map.Occupancy(m.X, m.Y).Slot() == v.number) map.SetOccupancy(m.X, m.Y, OccupancyCode::Free());
  map.SetOccupancy(x, y, OccupancyCode::Monster(v.number));
  m.X = x;
  m.Y = y;
  m.OffsetX = -kCellWidth * step.dx;
  m.OffsetY = -kCellHeight * step.dy;
  return true;
}

void Walk(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  const FrameRun run = EvenRun(kMonsterAnimation.walk, FramePace(v.kind.StepSpeed));
  if (m.Tick == 1) {
    if (!StartStep(v)) return;
    StepOffset(m);
  }
  if (AdvanceFrames(m, run)) {
    if (m.Frame >= 2 && m.Frame <= 5) StepOffset(m);
    if (m.Frame == 6) {
      StepOffset(m);
      StepOffset(m);
    }
  }
  if (RunOver(run, m.Tick)) {
    m.OffsetX = 0;
    m.OffsetY = 0;
    m.State = ActionState::Chase;
    m.Tick = 0;
    m.Frame = 1;
  }
}

void Attack(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  const FrameRun run = EvenRun(kMonsterAnimation.attack, FramePace(v.kind.DcSpeed));
  const bool moved_on = AdvanceFrames(m, run);
  if (m.Tick == 1 && IsRanged(v.kind)) {
    const WorldState& w = v.game.world;
    StartCellEffect(v.game, v.kind.ActType, HeroGridX(w) - 1, HeroGridY(w) - 1, 0);
  }
  // The cry and the blow belong to the frames being left: the second and the third.
  if (moved_on && m.Frame == 3) PlayMonsterSound(v.game, v.kind.Wav, 2);
  if (moved_on && m.Frame == 4) MonsterBlow(v.game, m, v.kind);
  if (RunOver(run, m.Tick)) {
    m.State = ActionState::Pause;
    m.Tick = 0;
    m.Frame = 1;
    m.ChaseStart = static_cast<int32_t>(v.Now());
  }
}

void Pause(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  const FrameRun& stand = kMonsterAnimation.stand;
  const FrameRun run{stand.sprites, stand.pace, platform::SaturatingAdd(v.kind.DcSleep, 1)};
  AdvanceFrames(m, run);
  if (RunOver(run, m.Tick)) {
    m.Tick = 0;
    m.State = v.random().Rnd() * 10 >= 2 ? ActionState::Chase : ActionState::Move;
  }
}

void BeingHit(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  if (AdvanceFrames(m, kMonsterAnimation.hit) && m.Frame == 2) PlayMonsterSound(v.game, v.kind.Wav, 3);
  if (RunOver(kMonsterAnimation.hit, m.Tick)) {
    if (!v.HeroInvisible()) m.State = ActionState::Chase;
    m.Tick = 0;
    m.ChaseStart = static_cast<int32_t>(v.Now());
  }
}

StepResult Dying(MonsterVisit& v) {
  MonsterSlot& m = v.m;
  if (AdvanceFrames(m, kMonsterAnimation.die)) {
    if (m.Frame == 4) PlayMonsterSound(v.game, v.kind.Wav, 4);
    if (m.Frame == 5 && DropMonsterLoot(v.game, m, v.kind)) return StepResult::EndPass;
  }
  if (RunOver(kMonsterAnimation.die, m.Tick)) {
    MapGrid& map = v.game.map;
    if (map.Occupancy(m.X, m.Y).Slot() == v.number) map.SetOccupancy(m.X, m.Y, OccupancyCode::Free());
    map.SetCorpseGrid(m.X, m.Y, v.number);
  }
  return StepResult::Continue;
}

StepResult RunState(MonsterVisit& v) {
  switch (v.m.State) {
    case ActionState::Stand: Idle(v); break;
    case ActionState::Chase: return Chase(v);
    case ActionState::Move: Walk(v); break;
    case ActionState::Attack: Attack(v); break;
    case ActionState::Pause: Pause(v); break;
    case ActionState::Hit: BeingHit(v); break;
    case ActionState::Die: return Dying(v);
    default: break;  // hero-only actions never reach a monster
  }
  return StepResult::Continue;
}

Visit VisitMonster(Game& game, int number, int dx, int dy) {
  if (number < 1 || number > kMaxMonsterSlots) return Visit::Continue;
  MonsterSlot& m = game.map.Slots[number];
  const MonsterKind* kind = KindOf(game, m);
  if (kind == nullptr) return Visit::Continue;
  MonsterVisit v{game, number, m, *kind, dx, dy};

  m.Tick += 1;
  Blizzard(v);
  Poison(v);
  if (Paralysed(v)) return Visit::Continue;
  if (!StepUnderWay(m) && m.State != ActionState::Die && m.Hp == 0) MonsterDies(game, number, m, *kind);
  if (!Sight(v)) IdleDecision(v);
  for (;;) {
    Interruption(m);
    switch (RunState(v)) {
      case StepResult::Continue: return Visit::Continue;
      case StepResult::EndPass: return Visit::EndPass;
      case StepResult::Again: break;
    }
  }
}

}  // namespace

void StepOffset(MonsterSlot& slot) {
  const int d = slot.Dir;
  if (d == 1 || d == 2 || d == 3) slot.OffsetX += 6;
  if (d == 5 || d == 6 || d == 7) slot.OffsetX -= 6;
  if (d == 7 || d == 0 || d == 1) slot.OffsetY -= 4;
  if (d == 3 || d == 4 || d == 5) slot.OffsetY += 4;
}

int DirectionBySigns(int dx, int dy) {
  const int sx = (dx > 0) - (dx < 0);
  const int sy = (dy > 0) - (dy < 0);
  // Indexed by (sy + 1) * 3 + (sx + 1).
  static constexpr int kBySigns[9] = {7, 0, 1, 6, -1, 2, 5, 4, 3};
  return kBySigns[(sy + 1) * 3 + (sx + 1)];
}

void TickMonsters(Game& game) {
  const int hx = HeroGridX(game.world);
  const int hy = HeroGridY(game.world);
  for (int dy = kScanFirst; dy <= kScanLast; ++dy) {
    for (int dx = kScanFirst; dx <= kScanLast; ++dx) {
      const int x = hx + dx;
      const int y = hy + dy;
      if (!OnGrid(x, y)) continue;
      const OccupancyCode code = game.map.Occupancy(x, y);
      if (!code.IsMonster()) continue;
      if (VisitMonster(game, code.Slot(), dx, dy) == Visit::EndPass) return;
    }
  }
}

}  // namespace realm
