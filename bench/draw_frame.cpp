// DrawFrame of a busy screen on the real SDL renderer: every cell with floor and object, 40
// monsters, 20 cell effects, floating numbers and messages. Run under a display (Xvfb).
// The counter "share_of_31ms_pct" is one frame's time as a share of the 31 ms pass.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <utility>

#include "bench_support.h"
#include "core/cell_effects.h"
#include "core/floating_text.h"
#include "core/screen_messages.h"
#include "core/game.h"
#include "platform/window_sdl.h"
#include "render/draw_frame.h"
#include "support/pack_fixtures.h"
#include "support/window_game.h"

namespace {

void FillBusyScreen(realm::Game& game) {
  for (int x = 1; x <= 30; ++x) {
    for (int y = 1; y <= 30; ++y) {
      // The floor code alternates like a chessboard, while layer 3 gets "0" on every third
      // diagonal: cell (1, 2) sums to 3, so it takes "2" on layer 1 and "0" on layer 3.
      game.map.SetLayer(1, x, y, 1, (x + y) % 2 ? "1" : "2");
      game.map.SetLayer(1, x, y, 2, "10001");
      game.map.SetLayer(1, x, y, 3, (x + y) % 3 == 0 ? "0" : "1");
    }
  }
  int slot = 0;
  for (int y = 11; y <= 24 && slot < 40; y += 2) {
    for (int x = 11; x <= 25 && slot < 40; x += 3) {
      if (x == 18 && y == 18) continue;
      // Slots count from 1, so the increment comes before the call.
      testsupport::PlaceMonster(game, ++slot, x, y);
    }
  }
  game.options.ShowAllMonsterHp = true;
  game.options.ShowDamageNumbers = true;
  for (int i = 0; i < 10; ++i) realm::PostMessage(game, "测试消息", 255, 255, 0);
}

// Overwrites every effect and floating text, counting from index 1, with values that depend on the
// index alone, so each frame starts from the same set whatever the last draw did to it.
void KeepEffectsAlive(realm::Game& game) {
  for (int i = 1; i <= realm::kCellEffectCount; ++i) {
    realm::CellEffect& e = game.combat.CellEffects[i];
    // For example, i = 13 gives 5, 24, 17 and i = 14 gives 6, 11, 18: the second value wraps while
    // the third climbs by one every two entries.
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
  // The window moves into w here, so display must be checked before this and not used after it.
  testsupport::WindowGame w(std::move(display));
  testsupport::ShowDrawingScene(w);
  realm::Game& game = w.game;
  FillBusyScreen(game);
  KeepEffectsAlive(game);
  realm::DrawFrame(game);  // first frame loads every texture

  double seconds = 0;
  for (auto _ : state) {
    // Refilled before the clock is read, so this stays out of `seconds`, though the library's own
    // time per iteration includes it.
    KeepEffectsAlive(game);
    const auto start = std::chrono::steady_clock::now();
    realm::DrawFrame(game);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  // The library divides the sum by the iterations: 100 frames taking 0.62 s in all give 2000 / 100
  // = 20 percent.
  state.counters["share_of_31ms_pct"] =
      benchmark::Counter(seconds / bench::kPassSeconds * 100, benchmark::Counter::kAvgIterations);
}
// Wall time also counts any waiting inside the draw, which CPU time would miss.
BENCHMARK(BM_DrawFrameBusyScreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
