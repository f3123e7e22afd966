#include "flow/startup.h"

#include "flow/full_screen.h"
#include "core/game.h"
#include "flow/game_files.h"
#include "flow/main_loop.h"
#include "flow/main_window.h"
#include "core/shutdown.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "render/main_menu_screen.h"
#include "render/render_device.h"
#include "render/title_screens.h"
#include "flow/menu_start.h"

namespace realm {

void RunGame(Game& game) {
  CreateMainWindow(game);
  RestoreFullScreen(game);
  BuildGamePanels(game);
  StartRenderDevice(game);
  ReportMissingGameFiles(game);
  ShowTitleScreens(game);
  ShowMainMenuScreen(game);
  ShowCharacterList(game);
  RunMenuLoop(game);
}

void RunMenuLoop(Game& game) {
  for (;;) {
    uint32_t start = game.clock().TickCount();
    DispatchEvents(game);
    game.ui().Render();
    int32_t wait = static_cast<int32_t>(start + kPassMs - game.clock().TickCount());
    game.clock().Sleep(wait > 0 ? static_cast<uint32_t>(wait) : 0);
  }
}

}  // namespace realm
