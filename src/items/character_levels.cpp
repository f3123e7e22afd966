/*
 * Turns experience into levels and level points into permanent raises of the hero's record.
 * GainLevels runs RaiseOneLevel in a loop, so one large award can give several levels, each
 * announced and saved before the next is tested. The points granted there are what SpendLevelPoint
 * uses up later; that path redraws the panel and does not save.
 */
#include "items/character_levels.h"

#include "core/cell_effects.h"
#include "core/screen_messages.h"
#include "core/game.h"
#include "items/character_panel.h"
#include "items/character_record.h"
#include "platform/saturating.h"
#include "saves/save_game.h"

namespace realm {

namespace {
void RaiseOneLevel(PlayerCharacter& hero) {
  // The cost must be read before Level rises: at level 14 with Ex 2000, 14 x 14 x 10 = 1960 is
  // paid and 40 stays towards the next level.
  hero.Ex = platform::SaturateToInt32(hero.Ex - LevelCost(hero.Level));
  hero.Level += 1;
  const int32_t level = hero.Level;
  if (level % 2 == 0) hero.LevelPoint += 1;
  if (level < 99) hero.SpPoint += 1;
  hero.Heavy += 1;
  hero.HpMax += 2;
  // Filled after HpMax has risen, so the 2 new points are included.
  hero.HP = hero.HpMax;
  hero.Mp = hero.MpMax;
  if (level % 15 == 0) {
    hero.Df += 1;
    hero.DfMax += 1;
  }
  if (level % 3 == 0) hero.Heavy += 1;
}
}  // namespace

void GainLevels(Game& game) {
  PlayerCharacter& hero = game.hero;
  while (hero.Level < kMaxLevel && hero.Ex >= LevelCost(hero.Level) && hero.HP > 0) {
    RaiseOneLevel(hero);
    StartCellEffect(game, 1, 0, 0, 0);
    PostMessage(game, "恭喜您升级了！", 50, 50, 255);
    SaveGame(game);
  }
}

void SpendLevelPoint(Game& game, LevelPointKind kind) {
  PlayerCharacter& hero = game.hero;
  if (hero.LevelPoint <= 0 || InSpiritShape(hero)) return;
  hero.LevelPoint -= 1;
  switch (kind) {
    case LevelPointKind::Attack:
      hero.DcMax += 1;
      hero.Heavy += 1;
      hero.HpMax += 3;
      break;
    case LevelPointKind::Magic:
      hero.McMax += 1;
      hero.MpMax += 6;
      break;
    case LevelPointKind::Defence:
      hero.DfMax += 1;
      hero.Heavy += 3;
      hero.HpMax += 5;
      break;
    case LevelPointKind::MagicDefence:
      hero.MfMax += 1;
      hero.Heavy += 2;
      hero.HpMax += 2;
      hero.MpMax += 5;
      break;
  }
  RefreshCharacterPanel(game);
}

}  // namespace realm
