/*
 * Compares the appearance numbers of item slots 1 and 5 with the forms stored on the hero, so an
 * unchanged weapon costs no reload.
 */
#include "items/character_forms.h"

#include "core/game.h"
#include "render/texture_loading.h"

namespace realm {

void RefreshForms(Game& game) {
  PlayerCharacter& hero = game.hero;
  const int weapon = hero.Items[1].Pic2;
  if (weapon != hero.WeaponForm) {
    hero.WeaponForm = weapon;
    if (weapon > 0) LoadWeaponOffsets(game, weapon);
  }
  const int body = hero.Items[5].Pic2;
  if (body == hero.BodyForm && game.world.DifficultyChosen) return;
  hero.BodyForm = body;
  LoadBodyOffsets(game, body);
}

}  // namespace realm
