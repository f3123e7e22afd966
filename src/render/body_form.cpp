/*
 * Stores the new form before dropping the old textures, so later draws ask for it.
 */
#include "render/body_form.h"

#include "core/game.h"
#include "render/texture_loading.h"
#include "core/texture_store.h"

namespace realm {

void SetBodyForm(Game& game, int n) {
  game.hero.BodyForm = n;
  DiscardHeroBody(game.textures, game.gfx());
  LoadBodyOffsets(game, n);
}

}  // namespace realm
