/*
 * Ends the game: the state flags are set first, textures are discarded before the graphics object
 * releases everything, and the toolkit stops last.
 */
#include "core/shutdown.h"

#include "core/game.h"
#include "platform/gfx.h"
#include "core/texture_store.h"
#include "platform/ui.h"
#include "platform/window.h"

namespace realm {

void Shutdown(Game& game) {
  WorldState& w = game.world;
  w.Running = false;
  w.ShutdownRequested = true;
  DiscardAllTextures(game.textures, game.gfx());
  game.gfx().ReleaseAll();
  if (game.window().IsFullScreen()) game.window().SetFullScreen(false);
  game.ui().Stop();
}

}  // namespace realm
