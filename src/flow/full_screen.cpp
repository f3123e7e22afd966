#include "flow/full_screen.h"

#include <string>
#include <string_view>

#include "core/game.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace realm {
namespace {

constexpr std::string_view kDisplayFile = "\\Display.cfg";

}  // namespace

void ToggleFullScreen(Game& game) {
  platform::Window& window = game.window();
  const bool full = !window.IsFullScreen();
  window.SetFullScreen(full);
  // A choice that cannot be written is only forgotten: the game goes on in the mode chosen.
  platform::WriteFileAtomic(game.Path(kDisplayFile), full ? "1\r\n" : "0\r\n");
}

void RestoreFullScreen(Game& game) {
  std::string bytes;
  if (!platform::ReadWholeFile(game.Path(kDisplayFile), bytes)) return;
  game.window().SetFullScreen(bytes.rfind('1', 0) == 0);
}

}  // namespace realm
