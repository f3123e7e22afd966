/*
 * Opens the display first, then gathers clock, random source, drawing, window, interface, sound
 * and network into one set of services for the caller. Without a display nothing else is made.
 */
#include "app/real_services.h"

#include <memory>
#include <utility>

#include "platform/audio_sdl.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/tcp.h"
#include "platform/ui.h"
#include "platform/window_sdl.h"

namespace app {

bool OpenRealServices(const std::filesystem::path& program_folder, realm::Services& out, std::string* error) {
  platform::DisplayOptions options;
  options.caption = "realmgame";
  options.icon_file = platform::ResolveGamePath(program_folder, "\\date\\Icon.bmp");
#ifdef _WIN32
  // Windows has no shared font folder of these faces: they ship beside the program.
  options.font_file = platform::PathToUtf8(program_folder / "fonts" / "wqy-zenhei.ttc");
  options.fallback_font_file = platform::PathToUtf8(program_folder / "fonts" / "DejaVuSans.ttf");
#endif
  platform::SdlDisplay display = platform::OpenSdlDisplay(options, error);
  // Both halves are needed; on failure `out` stays as the caller passed it, and `error` went only
  // to the display opening.
  if (!display.window || !display.gfx) return false;

  realm::Services s;
  auto clock = std::make_shared<platform::SystemClock>();
  s.clock = clock;
  s.random = std::make_shared<platform::SystemRandom>(clock->SecondsSinceMidnight());
  s.gfx = std::shared_ptr<platform::Gfx>(std::move(display.gfx));
  s.window = std::shared_ptr<platform::Window>(std::move(display.window));
  // Dereferences the window, drawing and clock pointers, so those must be filled in before it.
  s.ui = std::make_shared<platform::Ui>(*s.window, *s.gfx, *clock);
  // Neither this result nor the network's is checked here, so neither makes the function return
  // false.
  s.audio = platform::OpenSdlAudio();
  s.net = platform::MakeSocketNet();
  s.program_folder = program_folder;
  out = std::move(s);
  return true;
}

}  // namespace app
