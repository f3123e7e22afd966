#include "flow/pass.h"

#include "combat/monsters.h"
#include "core/screen_messages.h"
#include "combat/spirit.h"
#include "core/game.h"
#include "flow/hero_tick.h"
#include "render/draw_frame.h"

namespace realm {

void RunPassUpdates(Game& game) {
  using Update = void (*)(Game&);
  static constexpr Update kUpdates[] = {TickSpirit, TickMonsters, HeroTick, AgeMessages, DrawFrame};
  for (Update update : kUpdates) {
    // An update that ended the program (a script's ending, a texture that cannot be made) is
    // the pass's last.
    if (game.world.ShutdownRequested) return;
    update(game);
  }
}

}  // namespace realm
