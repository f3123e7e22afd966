#include "core/pass.h"

#include "combat/screen_messages.h"
#include "core/game.h"
#include "core/hero_tick.h"

namespace realm {

void RunPassUpdates(Game& game) {
  HeroTick(game);
  AgeMessages(game);
}

}  // namespace realm
