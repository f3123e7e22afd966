/*
 * Turns held input into the standing hero's next action. Pick-up comes first and does not end the
 * choice. A mouse choice can still replace a run begun by the keys, but not an action begun by the
 * pad. Casts and attacks both start with ChooseMouseMove, so the hero already faces the mouse when
 * the spell or swing replaces the chosen walk or run.
 */
#include "flow/hero_choice.h"

#include "core/game.h"
#include "core/hero_controls.h"
#include "flow/hero_moves.h"
#include "flow/hero_pickup.h"
#include "flow/pad_input.h"
#include "platform/clock.h"

namespace realm {
namespace {

constexpr uint32_t kCastDelayMs = 1500;
constexpr int kWeaponSlot = 1;

// Grid cell under the mouse.
int MouseGridX(const WorldState& w) { return w.ViewX + w.MouseCol + 1; }
int MouseGridY(const WorldState& w) { return w.ViewY + w.MouseRow + 1; }

// Slot of the monster standing on (x, y), 0 for none.
int MonsterOn(const Game& game, int x, int y) { return game.map.Occupancy(x, y).Slot(); }

// The view's first cell is ViewX + 1, so col 1 to 15 means screen columns 0 to 14, and row 1 to 14
// means rows 0 to 13.
bool InView(const WorldState& w, const MonsterSlot& m) {
  const int col = m.X - w.ViewX, row = m.Y - w.ViewY;
  return col >= 1 && col <= 15 && row >= 1 && row <= 14;
}

// Facing towards a monster found one row below the mouse cell, by the mouse cell.
void FaceMonsterBelowMouse(WorldState& w) {
  struct Entry {
    int col, row, facing;
  };
  // {6, 6, 6}: the monster is on (6, 7), level with the hero on (7, 7), so he turns left, not
  // up-left as the mouse cell alone gives.
  static constexpr Entry kTable[] = {{6, 6, 6}, {6, 7, 5}, {7, 7, 4}, {8, 6, 2}, {8, 7, 3}};
  for (const Entry& e : kTable)
    if (w.MouseCol == e.col && w.MouseRow == e.row) w.Facing = e.facing;
}

// The monster aimed at by the mouse near the hero, 0 for none.
int AimedMonster(Game& game) {
  WorldState& w = game.world;
  const int a = w.MouseCol, b = w.MouseRow;
  if (a < 6 || a > 8 || b < 5 || b > 8) return 0;
  const int x = MouseGridX(w), y = MouseGridY(w);
  // Row 5 is two above the hero, so there only a monster on row 6 counts; likewise row 8 does not
  // look down to row 9.
  if (int slot = MonsterOn(game, x, y); slot > 0 && b > 5) return slot;
  if (int slot = MonsterOn(game, x, y + 1); slot > 0 && b < 8) {
    FaceMonsterBelowMouse(w);
    return slot;
  }
  return 0;
}

void AimCast(Game& game) {
  WorldState& w = game.world;
  HeroInputState& in = game.hero_input;
  const bool lock = game.options.MagicLock;
  const int x = MouseGridX(w), y = MouseGridY(w);
  in.CastTargetX = x;
  in.CastTargetY = y;
  if (int slot = MonsterOn(game, x, y); slot > 0 && lock) {
    in.SpellTarget = slot;
  } else if (int below = MonsterOn(game, x, y + 1); below > 0) {
    in.CastTargetY = y + 1;
    if (lock) in.SpellTarget = below;
  } else if (lock && (game.hero.NowMc == 11 || game.hero.NowMc == 13) && in.SpellTarget > 0) {
    const int t = in.SpellTarget;
    // Skills 11 and 13 keep an earlier locked target while the mouse is on no monster. The range
    // test must come first, as it guards the index into Slots.
    const bool valid = t <= kMaxMonsterSlots && game.map.Slots[t].Hp >= 1 && InView(w, game.map.Slots[t]);
    if (!valid) {
      in.SpellTarget = 0;
    } else {
      in.CastTargetX = game.map.Slots[t].X;
      in.CastTargetY = game.map.Slots[t].Y;
    }
  }
}

}  // namespace

void ChooseStandingAction(Game& game) {
  PickUpUnderHero(game);
  ChooseKeyMove(game);
  if (game.world.Action == ActionState::Stand) {
    if (!ChoosePadMove(game)) ChoosePadAction(game);
    if (game.world.Action != ActionState::Stand) return;
  }
  if (!game.world.LeftHeld || game.world.RightHeld)
    StartCastFromMouse(game);
  else
    StartMoveOrAttackFromMouse(game);
}

void StartCastFromMouse(Game& game) {
  if (game.world.RightHeld) StartCastAtMouse(game);
}

bool StartCastAtMouse(Game& game) {
  WorldState& w = game.world;
  PlayerCharacter& hero = game.hero;
  const uint32_t now = game.clock().TickCount();
  // Unsigned subtraction survives a wrap of the tick counter: last 4294966796 and now 500 give
  // 1000, still too early. Exactly 1500 is refused too.
  if (static_cast<uint32_t>(now - game.hero_input.LastCastTime) <= kCastDelayMs) return false;
  if (hero.NowMc <= 0 || hero.McMax <= 0) return false;
  ChooseMouseMove(game);
  ItemRecord& weapon = hero.Items[kWeaponSlot];
  // A weapon at Ex 0 gains nothing from a cast, unlike from a swing.
  if (!weapon.IsEmpty() && weapon.Ex >= 1 && weapon.Ex <= 9999) weapon.Ex += 1;
  w.Action = ActionState::Cast;
  w.ActionTick = 1;
  AimCast(game);
  game.hero_input.LastCastTime = now;
  return true;
}

void StartMoveOrAttackFromMouse(Game& game) {
  WorldState& w = game.world;
  ChooseMouseMove(game);
  if (int slot = AimedMonster(game); slot > 0) {
    w.TargetSlot = slot;
    w.TargetBarTicks = 100;
    // A slot without Hp only gets the target bar; the move chosen above stands.
    if (game.map.Slots[slot].Hp > 0) StartHeroAttack(game);
  } else if (ShiftHeld(game)) {
    StartHeroAttack(game);
  }
}

void StartHeroAttack(Game& game) {
  WorldState& w = game.world;
  w.Action = ActionState::Attack;
  w.ActionTick = 0;
  w.AnimStep = 0;
  ItemRecord& weapon = game.hero.Items[kWeaponSlot];
  if (!weapon.IsEmpty() && weapon.Ex < 10000) weapon.Ex += 1;
}

}  // namespace realm
