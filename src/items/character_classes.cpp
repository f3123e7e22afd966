/*
 * Fills in a new character's class-dependent numbers from a fixed table with one row per class.
 * ApplyClassStartingValues compares the class text exactly and copies the matching row.
 */
#include "items/character_classes.h"

namespace realm {

namespace {
struct ClassStart {
  std::string_view zhiye;
  int hp, mp, dc, dc_max, mc, mc_max, df, df_max, mf, mf_max, heavy;
};
// The columns follow the field order of ClassStart, so reordering either one alone shifts the
// numbers into wrong fields.
constexpr ClassStart kClasses[] = {
    {"战士", 30, 30, 1, 3, 0, 1, 1, 2, 0, 1, 35},
    {"道士", 28, 35, 1, 2, 1, 2, 1, 1, 1, 1, 30},
    {"法师", 25, 40, 0, 1, 1, 3, 0, 1, 1, 3, 25},
};
}  // namespace

bool ApplyClassStartingValues(PlayerCharacter& hero, std::string_view zhiye) {
  for (const ClassStart& c : kClasses) {
    if (c.zhiye != zhiye) continue;
    hero.ZhiYe = std::string(zhiye);
    // Current and maximum take the same number, so a "战士" starts at 30 of 30.
    hero.HP = hero.HpMax = c.hp;
    hero.Mp = hero.MpMax = c.mp;
    hero.Dc = c.dc;
    hero.DcMax = c.dc_max;
    hero.Mc = c.mc;
    hero.McMax = c.mc_max;
    hero.Df = c.df;
    hero.DfMax = c.df_max;
    hero.Mf = c.mf;
    hero.MfMax = c.mf_max;
    hero.Heavy = c.heavy;
    hero.Acc = 5;
    hero.Nb = 0;
    hero.DcSpeed = 5;
    hero.Level = 1;
    hero.Ex = 1;
    hero.LevelPoint = 1;
    hero.SpPoint = 1;
    hero.Money = 50;
    return true;
  }
  return false;
}

}  // namespace realm
