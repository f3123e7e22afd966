#include "core/shutdown.h"

#include "core/game.h"
#include "render/texture_store.h"

namespace realm {

void Shutdown(Game& game) {
  if (game.sys.gfx) DiscardAllTextures(game.textures, game.gfx());
  game.world.Running = false;
  game.world.ShutdownRequested = true;
}

}  // namespace realm
