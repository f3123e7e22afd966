// realmgame: the game on the real machine (window, drawing, sound, clock, network), started in
// the folder of the executable.
#include <cstdio>
#include <string>

#include "app/real_services.h"
#include "core/game.h"
#include "flow/startup.h"
#include "platform/log.h"
#include "platform/paths.h"

int main() {
  realm::Services services;
  std::string error;
  if (!app::OpenRealServices(platform::ExecutableFolder(), services, &error)) {
    std::fprintf(stderr, "realmgame: cannot open the game window: %s\n", error.c_str());
    return 1;
  }
  realm::Game game(std::move(services));
  // Beside the game's other files; in a folder that cannot be written only standard error gets it.
  game.log().SetFile(platform::ExecutableFolder() / "errors.log");
  realm::RunGame(game);
  return 0;
}
