#include "core/game.h"

#include <utility>

#include "platform/log.h"
#include "platform/paths.h"

namespace realm {

Game::Game(Services services) : sys(std::move(services)), problem_log(std::make_unique<platform::Log>()) {}

Game::~Game() = default;

std::filesystem::path Game::Path(std::string_view game_path) const {
  return platform::ResolveGamePath(sys.program_folder, game_path);
}

}  // namespace realm
