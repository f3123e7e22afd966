#include "flow/pass.h"

#include "combat/monsters.h"
#include "core/screen_messages.h"
#include "combat/spirit.h"
#include "core/game.h"
#include "flow/hero_tick.h"
#include "render/draw_frame.h"

namespace realm {

void RunPassUpdates(Game& game) {
  TickSpirit(game);
  TickMonsters(game);
  HeroTick(game);
  AgeMessages(game);
  DrawFrame(game);
}

}  // namespace realm
