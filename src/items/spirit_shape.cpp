/*
 * Swaps the hero's fighting values for those of a spirit and later puts them back, driven by
 * visits to a cell effect whose Param holds the spirit number. Taking the shape sets McMax to 0,
 * and that zero tells the next visit to end it. Ending clears Param, so later visits do nothing
 * until it is set again.
 */
#include "items/spirit_shape.h"

#include <array>

#include "core/cell_effects.h"
#include "core/game.h"
#include "items/character_forms.h"
#include "items/character_panel.h"
#include "render/body_form.h"

namespace realm {

namespace {

struct SpiritFightValues {
  int32_t Dc, DcMax, Df, DfMax, Mf, MfMax, Nb, XiHP, MaBi;
};

// By spirit number 1..7; [0] unused.
constexpr std::array<SpiritFightValues, 8> kSpirits{{
    {},
    {10, 20, 5, 10, 5, 10, 8, 10, 0},
    {5, 10, 1, 5, 1, 5, 4, 0, 0},
    {10, 25, 3, 8, 3, 8, 2, 0, 0},
    {25, 50, 5, 10, 5, 10, 1, 0, 0},
    {25, 65, 5, 15, 5, 10, 2, 0, 0},
    {30, 70, 15, 20, 10, 15, 2, 0, 3},
    {40, 90, 15, 25, 10, 25, 2, 1, 3},
}};

void TakeShape(Game& game, int spirit) {
  PlayerCharacter& hero = game.hero;
  // Copied before the first write below, since EndShape restores from this copy.
  game.combat.ShapeBackup = hero;
  const SpiritFightValues& v = kSpirits[spirit];
  hero.Mc = 0;
  hero.McMax = 0;
  hero.Dc = v.Dc;
  hero.DcMax = v.DcMax;
  hero.Df = v.Df;
  hero.DfMax = v.DfMax;
  hero.Mf = v.Mf;
  hero.MfMax = v.MfMax;
  hero.Nb = v.Nb;
  hero.XiHP = v.XiHP;
  hero.MaBi = v.MaBi;
  hero.Acc = 10;
  hero.zd = 0;
  hero.DcSpeed = 5;
  RefreshCharacterPanel(game);
  // Spirit 3 selects body form 103.
  SetBodyForm(game, 100 + spirit);
}

// Restores just the fields TakeShape overwrites instead of the whole record, so gold gained in the
// meantime is kept.
void EndShape(Game& game, CellEffect& effect) {
  PlayerCharacter& hero = game.hero;
  const PlayerCharacter& kept = game.combat.ShapeBackup;
  hero.Dc = kept.Dc;
  hero.DcMax = kept.DcMax;
  hero.Mc = kept.Mc;
  hero.McMax = kept.McMax;
  hero.Df = kept.Df;
  hero.DfMax = kept.DfMax;
  hero.Mf = kept.Mf;
  hero.MfMax = kept.MfMax;
  hero.Nb = kept.Nb;
  hero.Acc = kept.Acc;
  hero.DcSpeed = kept.DcSpeed;
  hero.XiHP = kept.XiHP;
  hero.MaBi = kept.MaBi;
  hero.zd = kept.zd;
  effect.Param = 0;
  RefreshCharacterPanel(game);
  RefreshForms(game);
}

}  // namespace

void SpiritShapeVisit(Game& game, CellEffect& effect) {
  const int spirit = effect.Param;
  // Keeps the table index in range and makes a cleared Param a no-op.
  if (spirit < 1 || spirit > 7) return;
  if (game.hero.McMax > 0) {
    TakeShape(game, spirit);
  } else {
    EndShape(game, effect);
  }
}

}  // namespace realm
