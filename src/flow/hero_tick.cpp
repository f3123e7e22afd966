#include "flow/hero_tick.h"

#include <string>

#include "audio/sound.h"
#include "combat/hero_death.h"
#include "combat/hero_swing.h"
#include "combat/hero_timers.h"
#include "combat/spell_release.h"
#include "core/animation.h"
#include "core/cell_size.h"
#include "core/game.h"
#include "flow/footsteps.h"
#include "flow/hero_choice.h"
#include "maps/minimap.h"
#include "maps/teleport.h"
#include "platform/text.h"
#include "render/draw_window.h"

namespace realm {
namespace {

// Brings the scroll offset back towards 0 along the facing, by (px, py) pixels.
void ScrollBack(WorldState& w, int px, int py) {
  const Step s = DirectionStep(w.Facing);
  w.ScrollX -= px * s.dx;
  w.ScrollY -= py * s.dy;
}
void SlowMove(WorldState& w) { ScrollBack(w, 3, 2); }
void FastMove(WorldState& w) { ScrollBack(w, 6, 4); }

void Footstep(Game& game) {
  if (game.options.SoundOn) FootstepSound(game);
}

// One tick of the hero's run for the current action; true on the ticks where it moved on.
bool HeroFrames(WorldState& w, const FrameRun& run) {
  return StepFrames(run, w.Facing, w.ActionTick, w.AnimStep, w.HeroFrame);
}

void BackToStanding(WorldState& w) {
  w.ActionTick = -1;
  w.AnimStep = 0;
  w.Action = ActionState::Stand;
}

void StandStep(WorldState& w) {
  HeroFrames(w, kHeroAnimation.stand);
  if (RunOver(kHeroAnimation.stand, w.ActionTick)) w.ActionTick = 0;
}

// One cell in 24 ticks: 48 x 32 pixels of slow moves over ticks 0..22.
bool WalkStep(Game& game) {
  WorldState& w = game.world;
  const int t = w.ActionTick;
  if (t == 0) {
    StartHeroStep(game);
    SetDrawWindow(game);
  }
  if (t % 2 == 0) SlowMove(w);
  if (t % 6 == 0) SlowMove(w);
  HeroFrames(w, kHeroAnimation.walk);
  if (t == 8 || t == 19) Footstep(game);
  if (RunOver(kHeroAnimation.walk, t)) return EndHeroStep(game, false);
  return true;
}

// Two cells in 18 ticks: 96 x 64 pixels over ticks 0..17, the second cell entered at tick 8.
bool RunStep(Game& game) {
  WorldState& w = game.world;
  const int t = w.ActionTick;
  if (t == 0) {
    SetDrawWindow(game);
    StartHeroStep(game);
  }
  if (t == 8) StartHeroStep(game);
  if (t == 0 || t == 4 || t == 8 || t == 12)
    SlowMove(w);
  else
    FastMove(w);
  HeroFrames(w, kHeroAnimation.run);
  if (t == 5 || t == 14) Footstep(game);
  if (RunOver(kHeroAnimation.run, t)) return EndHeroStep(game, true);
  return true;
}

// The spell is released when the third frame shows, at tick 8.
void CastStep(Game& game) {
  WorldState& w = game.world;
  const int t = w.ActionTick;
  if (HeroFrames(w, kHeroAnimation.cast) && w.AnimStep == 3) ReleaseSpell(game);
  if (RunOver(kHeroAnimation.cast, t)) BackToStanding(w);
}

void HitStep(Game& game) {
  WorldState& w = game.world;
  const int t = w.ActionTick;
  HeroFrames(w, kHeroAnimation.hit);
  if (t == 1 && game.options.SoundOn) PlaySoundEffect(game, "Sound\\被攻击.wav");
  if (RunOver(kHeroAnimation.hit, t)) BackToStanding(w);
}

void DieStep(Game& game) {
  WorldState& w = game.world;
  const int t = w.ActionTick;
  HeroFrames(w, kHeroAnimation.die);
  if (t == 1) HeroDyingFirstTick(game);
  if (RunOver(kHeroAnimation.die, t)) w.Action = ActionState::Gone;
}

// The current action's step. False when the tick ends here (a teleport at a step's end).
bool ActionStep(Game& game) {
  switch (game.world.Action) {
    case ActionState::Stand: StandStep(game.world); return true;
    case ActionState::Walk: return WalkStep(game);
    case ActionState::Run: return RunStep(game);
    case ActionState::Attack: HeroSwingTick(game); return true;
    case ActionState::Cast: CastStep(game); return true;
    case ActionState::Hit: HitStep(game); return true;
    case ActionState::Die: DieStep(game); return true;
    default: return true;
  }
}

// The teleport line for a teleport code: "#MOVE " + its first four characters, the four
// before the last four and the last four, blank-separated.
std::string TeleportLine(std::string_view code) {
  const std::string last8 = platform::Right(code, 8);
  return "#MOVE " + platform::Left(code, 4) + " " + platform::Left(last8, 4) + " " + platform::Right(code, 4);
}

}  // namespace

void HeroTick(Game& game) {
  if (!TickHeroTimers(game)) return;
  WorldState& w = game.world;
  if (w.Action == ActionState::Stand) ChooseStandingAction(game);
  if (!ActionStep(game)) return;
  if (w.Action == ActionState::Gone) return;
  w.ActionTick += 1;
  // A hero below 0 HP dies as one at 0 would.
  if (w.Action != ActionState::Die && game.hero.HP <= 0) {
    w.Action = ActionState::Die;
    w.ActionTick = 1;
    HeroDies(game);
  }
}

void StartHeroStep(Game& game) {
  WorldState& w = game.world;
  const Step s = DirectionStep(w.Facing);
  w.ViewX += s.dx;
  w.ViewY += s.dy;
  w.ScrollX += kCellWidth * s.dx;
  w.ScrollY += kCellHeight * s.dy;
}

bool EndHeroStep(Game& game, bool ran) {
  WorldState& w = game.world;
  PlaceMinimap(game);
  BackToStanding(w);
  const int x = HeroGridX(w), y = HeroGridY(w);
  std::string code = game.map.LayerText(w.SubMap, x, y, 4);
  if (ran && code.empty()) {
    const Step s = DirectionStep(w.Facing);
    code = game.map.LayerText(w.SubMap, x - s.dx, y - s.dy, 4);
  }
  if (code.empty()) return true;
  TeleportHero(game, TeleportLine(code));
  return false;
}

}  // namespace realm
