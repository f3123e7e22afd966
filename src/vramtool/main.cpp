// vramtool: stores the display-memory choice beside the game and ends.
#include <cstdio>

#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/window_sdl.h"
#include "vramtool/vram_window.h"

// Opens the display, builds the toolkit over it, then runs the VramWindow built in that toolkit
// until it finishes. The objects borrow from one another, so each is declared after the ones it
// uses. Exit code 1 means no window opened; 0 also covers closing without OK.
int main() {
  platform::DisplayOptions options;
  options.caption = std::string(vramtool::kCaption);
  options.width = vramtool::kWindowWidth;
  options.height = vramtool::kWindowHeight;
  options.resizable = false;
  options.icon_file = platform::ResolveGamePath(platform::ExecutableFolder(), "\\date\\Icon.bmp");
  std::string error;
  platform::SdlDisplay display = platform::OpenSdlDisplay(options, &error);
  if (!display.window || !display.gfx) {
    std::fprintf(stderr, "vramtool: cannot open a window: %s\n", error.c_str());
    return 1;
  }
  platform::SystemClock clock;
  platform::Ui ui(*display.window, *display.gfx, clock);
  vramtool::VramWindow window(ui, platform::ExecutableFolder());
  vramtool::RunVramWindow(ui, window);
  return 0;
}
