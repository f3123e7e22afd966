#include "core/pass.h"

#include "combat/screen_messages.h"
#include "core/game.h"

namespace realm {

void RunPassUpdates(Game& game) {
  AgeMessages(game);
}

}  // namespace realm
