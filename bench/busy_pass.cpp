// A whole busy pass in a real window, with the renderer the game chooses: 300 monsters on a
// 200 x 200 sub-map, 200 of them in the scanned square around the hero, the hero walking to
// and fro, every cell with floor and object, the game's panels built and the bottom bar shown;
// the pass runs its five updates, draws and presents the frame, then dispatches the events,
// as the main loop does. Run under a display (Xvfb) whose screen is 1920 x 1080, so the full
// screen case scales the 800 x 600 window to that desktop.
//
// "share_of_31ms_pct" is one pass's wall time as a share of the 31 ms budget.
#include <chrono>
#include <memory>
#include <string>

#include "bench_support.h"
#include "combat/monsters.h"
#include "core/screen_messages.h"
#include "crowd.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "flow/main_loop.h"
#include "flow/main_window.h"
#include "platform/audio_sdl.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_sdl.h"
#include "flow/menu_start.h"
#include "support/headless_game.h"
#include "support/pack_fixtures.h"
#include "world_builder.h"

namespace {

constexpr int kSide = 200;
constexpr int kHero = 100;
constexpr int kInside = 200;
constexpr int kTotal = 300;

// The demo world's sounds, and short stand-ins for the bench monsters' own.
void WriteMissingSounds(const std::filesystem::path& folder) {
  for (const char* name : {"走", "鸡-1", "鸡-2", "鸡-3", "被攻击"}) {
    const std::filesystem::path file = folder / "Sound" / (std::string(name) + ".wav");
    if (!std::filesystem::exists(file)) testsupport::WriteTestWave(file);
  }
}

// Floor, object and the "beneath the figures" marker on every cell of the sub-map.
void FillMap(realm::Game& game) {
  realm::MapGrid& map = game.map;
  map.SubMapWidth[1] = kSide;
  map.SubMapHeight[1] = kSide;
  for (int x = 1; x <= kSide; ++x) {
    for (int y = 1; y <= kSide; ++y) {
      map.SetLayer(1, x, y, 1, (x + y) % 2 ? "1" : "2");
      map.SetLayer(1, x, y, 2, "10001");
      map.SetLayer(1, x, y, 3, (x + y) % 3 == 0 ? "0" : "1");
    }
  }
}

// Keeps the hero walking: a new step east or west whenever the last one ended.
void KeepWalking(realm::Game& game, int& steps) {
  realm::WorldState& w = game.world;
  if (w.Action != realm::ActionState::Stand) return;
  w.Facing = (steps / 4) % 2 ? 6 : 2;
  w.Action = realm::ActionState::Walk;
  w.ActionTick = 0;
  w.AnimStep = 0;
  ++steps;
}

void RunBusyPasses(benchmark::State& state, bool full_screen) {
  bench::UseSilentSoundDeviceWhenNoneChosen();
  bench::ScratchFolder folder;
  worldgen::FixtureOptions world;
  world.art = worldgen::ArtDetail::Full;
  if (folder.path().empty() || !worldgen::BuildFixtureWorld(folder.path(), world)) {
    state.SkipWithError("cannot write the demo world");
    return;
  }
  testsupport::WriteDrawingWorld(folder.path());
  WriteMissingSounds(folder.path());

  platform::DisplayOptions options;
  options.caption = "realmgame busy pass";
  options.full_screen = full_screen;
  std::string error;
  platform::SdlDisplay display = platform::OpenSdlDisplay(options, &error);
  if (!display.gfx) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  auto clock = std::make_shared<platform::ManualClock>(1000);
  realm::Services services;
  services.clock = clock;
  services.random = std::make_shared<platform::SystemRandom>(7);
  services.gfx = std::shared_ptr<platform::Gfx>(std::move(display.gfx));
  services.window = std::shared_ptr<platform::Window>(std::move(display.window));
  services.ui = std::make_shared<platform::Ui>(*services.window, *services.gfx, *clock);
  services.audio = platform::OpenSdlAudio();
  services.program_folder = folder.path();
  {
    realm::Game game(services);
    realm::CreateMainWindow(game);
    realm::BuildGamePanels(game);
    testsupport::SetUpDrawingScene(game);
    realm::ShowControl(game, "PBkDown1", true);
    FillMap(game);
    game.world.ViewX = kHero - 8;
    game.world.ViewY = kHero - 8;
    game.hero.HP = game.hero.HpMax = 2000000000;
    game.hero.Level = 120;
    game.tables.MonsterKinds = {bench::BenchMonsterKind("鸡", 12, 0), bench::BenchMonsterKind("鸡", 12, 3),
                                bench::BenchMonsterKind("鸡", 12, 0)};
    bench::PlaceCrowd(game, kHero, kInside, kTotal);
    game.options.ShowAllMonsterHp = true;
    game.options.ShowDamageNumbers = true;
    game.options.SoundOn = true;
    for (int i = 0; i < 10; ++i) realm::PostMessage(game, "测试消息", 255, 255, 0);

    int steps = 0;
    const auto pass = [&] {
      clock->Advance(realm::kPassMs);
      KeepWalking(game, steps);
      realm::RunPass(game);
      realm::DispatchEvents(game);
      game.hero.HP = game.hero.HpMax;
    };
    // The crowd wakes and gathers, and every texture is loaded, before the clock starts.
    for (int i = 0; i < 50; ++i) pass();

    double seconds = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      pass();
      seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    bench::ReportShareOfPass(state, seconds);
    bench::LabelRenderer(state);
  }
}

void BM_BusyPass800x600(benchmark::State& state) { RunBusyPasses(state, false); }
void BM_BusyPassFullScreen(benchmark::State& state) { RunBusyPasses(state, true); }
BENCHMARK(BM_BusyPass800x600)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
BENCHMARK(BM_BusyPassFullScreen)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
