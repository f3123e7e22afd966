// Arbitrary script text through the interpreter on a headless game with its dialog panel:
// it must never crash, hang or leave a run in progress, whatever the lines, labels and numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "core/game.h"
#include "flow/main_window.h"
#include "core/monster_kind.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_headless.h"
#include "script/interpreter.h"
#include "script/npc_dialog.h"

namespace {

std::unique_ptr<realm::Game> HeadlessGame() {
  realm::Services s;
  auto clock = std::make_shared<platform::ManualClock>(1000);
  auto window = std::make_shared<platform::HeadlessWindow>();
  s.clock = clock;
  s.random = std::make_shared<platform::ScriptedRandom>(std::vector<double>{}, 0.5);
  // One drawing surface for all inputs: a fresh 800 x 600 picture per input cost more than the
  // script run, and the interpreter leaves nothing in it that a later input could trip on.
  static const std::shared_ptr<platform::NullGfx> gfx = std::make_shared<platform::NullGfx>();
  s.gfx = gfx;
  s.window = window;
  s.ui = std::make_shared<platform::Ui>(*window, *s.gfx, *clock);
  // No data files: item, NPC and map look-ups fail the way missing files do.
  s.program_folder = std::filesystem::temp_directory_path() / "realm-fuzz-script-empty";
  auto game = std::make_unique<realm::Game>(std::move(s));
  realm::CreateMainWindow(*game);
  realm::BuildDialogPanel(*game);
  game->map.SubMapCount = 1;
  game->map.SubMapName[1] = "镇安村";
  game->world.SubMap = 1;
  realm::MonsterKind chicken;
  chicken.MonName = "鸡";
  chicken.Hp = 9;
  game->tables.MonsterKinds = {chicken};
  return game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto game = HeadlessGame();
  // The first byte picks how the script is started: as a dialog, as a map entry, or through a
  // dialog button after the dialog ran.
  const int mode = size > 0 ? data[0] % 3 : 0;
  game->script.DialogScript = text;
  realm::RunScript(*game, text, mode == 1 ? -1 : 1);
  if (game->script.Depth != 0) std::abort();
  // "#GAMEEND" ends the program: no button is clicked on a game that has ended.
  if (mode == 2) {
    for (int n = 1; n <= realm::kDialogButtonCount && !game->world.ShutdownRequested; ++n)
      realm::ClickDialogButton(*game, n);
  }
  if (game->script.Depth != 0) std::abort();
  if (game->script.ScriptLineCount < 0 || game->script.ScriptLineCount > realm::kMaxRunLines) std::abort();
  return 0;
}
