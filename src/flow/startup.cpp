/*
 * Runs the program from its first window to its end. RunGame walks a fixed table of steps and then
 * enters RunTopLoop, which picks one kind of turn per pass. Handlers steer the loop only through
 * two world flags, StartRequested and ShutdownRequested.
 */
#include "flow/startup.h"

#include "flow/full_screen.h"
#include "core/game.h"
#include "flow/game_files.h"
#include "flow/game_start.h"
#include "flow/main_loop.h"
#include "flow/main_window.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "render/main_menu_screen.h"
#include "render/render_device.h"
#include "render/title_screens.h"
#include "flow/menu_start.h"

namespace realm {

void RunGame(Game& game) {
  using Step = void (*)(Game&);
  static constexpr Step kStartUp[] = {CreateMainWindow,       RestoreFullScreen, BuildGamePanels,    StartRenderDevice,
                                      ReportMissingGameFiles, ShowTitleScreens,  ShowMainMenuScreen, ShowCharacterList};
  for (Step step : kStartUp) {
    // A step may end the program (the window closed on a title, a save folder nobody can read).
    if (game.world.ShutdownRequested) return;
    step(game);
  }
  RunTopLoop(game);
}

void RunTopLoop(Game& game) {
  WorldState& w = game.world;
  bool playing = false;
  while (!w.ShutdownRequested) {
    if (w.StartRequested) {
      // Cleared before the start runs, so a request made during PrepareGame is kept for the next
      // pass.
      w.StartRequested = false;
      PrepareGame(game);
      playing = true;
    } else if (playing) {
      LoopTurn(game);
    } else {
      MenuTurn(game);
    }
  }
}

void MenuTurn(Game& game) {
  const uint32_t start = game.clock().TickCount();
  DispatchEvents(game);
  if (game.world.ShutdownRequested || game.world.StartRequested) return;
  game.ui().Render();
  // The signed cast turns a late turn negative: with a 31 ms pace, 10 ms used leaves 21 to sleep,
  // while 50 ms used gives -19 and so 0.
  const int32_t wait = static_cast<int32_t>(start + kPassMs - game.clock().TickCount());
  game.clock().Sleep(wait > 0 ? static_cast<uint32_t>(wait) : 0);
}

}  // namespace realm
