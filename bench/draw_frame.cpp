// DrawFrame of a busy screen on the real SDL renderer: every cell with floor and object, 40
// monsters, 20 cell effects, floating numbers and messages. Run under a display (Xvfb).
// The counter "share_of_31ms_pct" is one frame's time as a share of the 31 ms pass.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>

#include "combat/cell_effects.h"
#include "combat/floating_text.h"
#include "combat/screen_messages.h"
#include "core/game.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_sdl.h"
#include "render/draw_frame.h"
#include "support/pack_fixtures.h"

namespace {

constexpr double kPassSeconds = 0.031;

std::filesystem::path MakeScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "realm-bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

void FillBusyScreen(realm::Game& game) {
  for (int x = 1; x <= 30; ++x) {
    for (int y = 1; y <= 30; ++y) {
      game.map.SetLayer(1, x, y, 1, (x + y) % 2 ? "1" : "2");
      game.map.SetLayer(1, x, y, 2, "10001");
      game.map.SetLayer(1, x, y, 3, (x + y) % 3 == 0 ? "0" : "1");
    }
  }
  int slot = 0;
  for (int y = 11; y <= 24 && slot < 40; y += 2) {
    for (int x = 11; x <= 25 && slot < 40; x += 3) {
      if (x == 18 && y == 18) continue;
      testsupport::PlaceMonster(game, ++slot, x, y);
    }
  }
  game.options.ShowAllMonsterHp = true;
  game.options.ShowDamageNumbers = true;
  for (int i = 0; i < 10; ++i) realm::PostMessage(game, "测试消息", 255, 255, 0);
}

void KeepEffectsAlive(realm::Game& game) {
  for (int i = 1; i <= realm::kCellEffectCount; ++i) {
    realm::CellEffect& e = game.combat.CellEffects[i];
    e = realm::CellEffect{4 + i % 6, 11 + i % 14, 11 + i / 2, 1, 0};
  }
  for (int i = 1; i <= realm::kFloatingTextCount; ++i) {
    game.combat.FloatingTexts[i] = realm::FloatingText{10 + i % 14, 10 + i / 2, 255, 255, 0, "123", 11};
  }
}

void BM_DrawFrameBusyScreen(benchmark::State& state) {
  std::string error;
  platform::DisplayOptions options;
  options.caption = "realmgame draw benchmark";
  platform::SdlDisplay display = platform::OpenSdlDisplay(options, &error);
  if (!display.gfx) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  const std::filesystem::path folder = MakeScratchFolder();
  testsupport::WriteDrawingWorld(folder);
  realm::Services services;
  auto clock = std::make_shared<platform::ManualClock>(1000);
  std::shared_ptr<platform::Gfx> gfx(std::move(display.gfx));
  std::shared_ptr<platform::Window> window(std::move(display.window));
  services.clock = clock;
  services.random = std::make_shared<platform::ScriptedRandom>();
  services.gfx = gfx;
  services.window = window;
  services.ui = std::make_shared<platform::Ui>(*window, *gfx, *clock);
  services.program_folder = folder;
  {
    realm::Game game(services);
    platform::Control& form = game.ui().AddForm("Form1", "", 39, 76, 722, 448);
    form.visible = true;
    game.ui().Add(form, platform::ControlKind::Panel, "GameScreen", 0, 0, 722, 450);
    testsupport::SetUpDrawingScene(game);
    FillBusyScreen(game);
    KeepEffectsAlive(game);
    realm::DrawFrame(game);  // first frame loads every texture

    double seconds = 0;
    for (auto _ : state) {
      KeepEffectsAlive(game);
      const auto start = std::chrono::steady_clock::now();
      realm::DrawFrame(game);
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["share_of_31ms_pct"] =
        benchmark::Counter(seconds / kPassSeconds * 100, benchmark::Counter::kAvgIterations);
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_DrawFrameBusyScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
