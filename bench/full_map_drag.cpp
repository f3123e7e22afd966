// One drag step of the full map on a 200 x 200 sub-map (a 1000 x 1000 minimap picture), on the
// real SDL renderer: the pointer's move routed to the map, which moves, then the whole window
// drawn again as the paused game shows it. Run under a display (Xvfb).
// The counter "share_of_31ms_pct" is one step's time as a share of the 31 ms pass; the
// move-only run leaves out the drawing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

#include "bench_support.h"
#include "canvas.h"
#include "core/game.h"
#include "flow/main_window.h"
#include "image_codecs.h"
#include "maps/full_map_window.h"
#include "maps/minimap.h"
#include "maps/minimap_box.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "platform/window_sdl.h"
#include "support/window_game.h"

namespace {

constexpr int kCells = 200;

// A busy 1000 x 1000 minimap: a checker of floors with walls, so the texture is not flat.
bool WriteLargeMinimap(const std::filesystem::path& folder) {
  worldgen::Canvas picture(kCells * 5, kCells * 5);
  for (int x = 0; x < kCells; ++x)
    for (int y = 0; y < kCells; ++y)
      picture.FillRect(
          x * 5, y * 5, 5, 5,
          (x * 7 + y * 3) % 11 == 0 ? worldgen::Rgb(60, 50, 40) : worldgen::Rgb(40 + x % 60, 120, 40 + y % 90));
  return platform::WriteFileAtomic(folder / "map" / "0101.dat", worldgen::EncodeBmp24(picture));
}

platform::Event Mouse(platform::EventKind kind, int x, int y, bool held) {
  platform::Event e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.button = kind == platform::EventKind::MouseMove ? platform::MouseButton::None : platform::MouseButton::Left;
  e.held_left = held;
  return e;
}

// `redraw`: whether a step includes drawing the window again (the whole step) or only the
// routing of the pointer's move and the map's move (the game's own share of it).
void FullMapDrag(benchmark::State& state, bool redraw) {
  std::string error;
  platform::DisplayOptions options;
  options.caption = "realmgame full map benchmark";
  platform::SdlDisplay display = platform::OpenSdlDisplay(options, &error);
  if (!display.gfx) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  testsupport::WindowGame w(std::move(display));
  if (!WriteLargeMinimap(w.folder.path())) {
    state.SkipWithError("cannot write the minimap picture");
    return;
  }
  realm::Game& game = w.game;
  realm::CreateMainWindow(game);
  realm::BuildMinimapBox(game);
  realm::BuildFullMapWindow(game);
  game.world.MainMap = game.world.SubMap = 1;
  game.world.ViewX = game.world.ViewY = 92;  // the middle of the map
  realm::LoadMinimapPicture(game);
  realm::PlaceMinimap(game);
  realm::Backdrop(game);
  realm::OpenFullMap(game);
  platform::Ui& ui = game.ui();
  ui.Render();  // the first draw uploads the picture
  // Take hold of the map in the middle of its box and swing it back and forth.
  const int x = 248 + 166, y = 120 + 166;
  ui.HandleEvent(Mouse(platform::EventKind::MouseDown, x, y, true));
  int step = 0;
  double seconds = 0;
  for (auto _ : state) {
    const int dx = (step++ % 40) < 20 ? 3 : -3;
    const auto start = std::chrono::steady_clock::now();
    ui.HandleEvent(Mouse(platform::EventKind::MouseMove, x + dx * (step % 20), y + dx * (step % 20), true));
    if (redraw) ui.Render();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  ui.HandleEvent(Mouse(platform::EventKind::MouseUp, x, y, false));
  state.counters["share_of_31ms_pct"] =
      benchmark::Counter(seconds / bench::kPassSeconds * 100, benchmark::Counter::kAvgIterations);
}
void BM_FullMapDragStep(benchmark::State& state) { FullMapDrag(state, true); }
void BM_FullMapDragMoveOnly(benchmark::State& state) { FullMapDrag(state, false); }
BENCHMARK(BM_FullMapDragStep)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullMapDragMoveOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
