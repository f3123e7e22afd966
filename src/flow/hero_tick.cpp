#include "flow/hero_tick.h"

#include <string>

#include "audio/sound.h"
#include "combat/hero_death.h"
#include "combat/hero_swing.h"
#include "combat/hero_timers.h"
#include "combat/spell_release.h"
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

void StandStep(WorldState& w) {
  const int t = w.ActionTick;
  if (t == 1) {
    w.HeroFrame = 4 * w.Facing + 1;
    w.AnimStep = 1;
  }
  if (t % 10 == 0) {
    w.HeroFrame = 4 * w.Facing + 1 + w.AnimStep;
    w.AnimStep += 1;
  }
  if (t == 39) w.ActionTick = 0;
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
  if (t % 4 == 0) {
    w.HeroFrame = 6 * w.Facing + 33 + w.AnimStep;
    w.AnimStep += 1;
  }
  if (t == 8 || t == 19) Footstep(game);
  if (t > 22) return EndHeroStep(game, false);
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
  if (t % 3 == 0) {
    w.HeroFrame = 6 * w.Facing + 81 + w.AnimStep;
    w.AnimStep += 1;
  }
  if (t == 5 || t == 14) Footstep(game);
  if (t > 16) return EndHeroStep(game, true);
  return true;
}

// The spell is released when the frame of AnimStep 2 shows, at tick 8.
void CastStep(Game& game) {
  WorldState& w = game.world;
  const int t = w.ActionTick;
  if (t == 1) {
    w.HeroFrame = 6 * w.Facing + 177;
    w.AnimStep = 1;
  }
  if (t % 4 == 0) {
    w.HeroFrame = 6 * w.Facing + 177 + w.AnimStep;
    if (w.AnimStep == 2) ReleaseSpell(game);
    w.AnimStep += 1;
  }
  if (t > 22) {
    w.ActionTick = -1;
    w.AnimStep = 0;
    w.Action = ActionState::Stand;
  }
}

void HitStep(Game& game) {
  WorldState& w = game.world;
  const int t = w.ActionTick;
  if (t == 1) {
    w.HeroFrame = 3 * w.Facing + 225;
    w.AnimStep = 1;
    if (game.options.SoundOn) PlaySoundEffect(game, "Sound\\被攻击.wav");
  }
  if (t % 4 == 0) {
    w.HeroFrame = 3 * w.Facing + 225 + w.AnimStep;
    w.AnimStep += 1;
  }
  if (t > 8) {
    w.ActionTick = -1;
    w.AnimStep = 0;
    w.Action = ActionState::Stand;
  }
}

void DieStep(Game& game) {
  WorldState& w = game.world;
  const int t = w.ActionTick;
  if (t == 1) {
    w.HeroFrame = 4 * w.Facing + 249;
    w.AnimStep = 1;
    HeroDyingFirstTick(game);
  }
  if (t % 4 == 0) {
    w.HeroFrame = 4 * w.Facing + 249 + w.AnimStep;
    w.AnimStep += 1;
  }
  if (t > 14) w.Action = ActionState::Gone;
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
  return "#MOVE " + platform::Left(code, 4) + " " + platform::Left(last8, 4) + " " +
         platform::Right(code, 4);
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
  w.ActionTick = -1;
  w.AnimStep = 0;
  w.Action = ActionState::Stand;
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
