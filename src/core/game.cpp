/*
 * Assembles a game from the services its maker supplies and fills the gaps before the constructor
 * body runs, so the reference accessors never meet a null service.
 */
#include "core/game.h"

#include <utility>

#include "platform/audio_silent.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/tcp_null.h"
#include "platform/ui.h"
#include "platform/window_headless.h"

namespace realm {
namespace {

Services WithNullBackends(Services s) {
  if (!s.clock) s.clock = std::make_shared<platform::ManualClock>();
  if (!s.random) s.random = std::make_shared<platform::ScriptedRandom>();
  if (!s.gfx) {
    auto gfx = std::make_shared<platform::NullGfx>();
    // Nobody looks at the pixels of a game that was given no drawing.
    gfx->SetPainting(false);
    s.gfx = std::move(gfx);
  }
  if (!s.window) s.window = std::make_shared<platform::HeadlessWindow>();
  // The toolkit is built from dereferenced window, drawing and clock pointers, so this must come
  // after the lines that fill those three.
  if (!s.ui) s.ui = std::make_shared<platform::Ui>(*s.window, *s.gfx, *s.clock);
  if (!s.audio) s.audio = std::make_shared<platform::SilentAudio>();
  if (!s.net) s.net = std::make_shared<platform::NullNet>();
  return s;
}

}  // namespace

Game::Game(Services services)
    : sys(WithNullBackends(std::move(services))), problem_log(std::make_unique<platform::Log>()) {}

// Defined here and not in the header because deleting the held log needs its complete type, which
// the header only forward-declares.
Game::~Game() = default;

std::filesystem::path Game::Path(std::string_view game_path) const {
  return platform::ResolveGamePath(sys.program_folder, game_path);
}

}  // namespace realm
