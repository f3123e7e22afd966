// realmgame: wires the real machine (SDL window, drawing, sound, clock, network) to the game.
#include <cstdio>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/shutdown.h"
#include "core/startup.h"
#include "platform/clock.h"
#include "platform/audio_sdl.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_sdl.h"

int main() {
  platform::DisplayOptions options;
  options.caption = "realmgame";
  std::string error;
  platform::SdlDisplay display = platform::OpenSdlDisplay(options, &error);
  if (!display.window || !display.gfx) {
    std::fprintf(stderr, "realmgame: cannot open the game window: %s\n", error.c_str());
    return 1;
  }

  realm::Services services;
  auto clock = std::make_shared<platform::SystemClock>();
  services.clock = clock;
  services.random = std::make_shared<platform::SystemRandom>(clock->SecondsSinceMidnight());
  services.gfx = std::shared_ptr<platform::Gfx>(std::move(display.gfx));
  services.window = std::shared_ptr<platform::Window>(std::move(display.window));
  services.ui = std::make_shared<platform::Ui>(*services.window, *services.gfx, *clock);
  services.audio = platform::OpenSdlAudio();  // silent when there is no sound device
  services.program_folder = platform::ExecutableFolder();

  realm::Game game(std::move(services));
  try {
    realm::RunGame(game);
  } catch (const realm::GameEnded&) {
    return 0;
  }
}
