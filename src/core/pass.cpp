/*
 * Runs one pass's updates in fixed order; messages age last, so a line posted earlier in the pass
 * already drops from 130 to 129.
 */
#include "core/pass.h"

#include "combat/monsters.h"
#include "combat/screen_messages.h"
#include "combat/spirit.h"
#include "core/game.h"
#include "core/hero_tick.h"

namespace realm {

void RunPassUpdates(Game& game) {
  TickSpirit(game);
  TickMonsters(game);
  HeroTick(game);
  AgeMessages(game);
}

}  // namespace realm
