// The real program in play: the built realmgame started in a program folder holding the demo
// world, on a private X server, driven by real X input into a game, then left standing (idle)
// or walking to and fro with a held key for a fixed time. The figures are the process's own
// CPU accounting (all its threads, from /proc) over that time, per 31 ms pass, and its
// resident memory at the end. The full-screen case runs on a 1920 x 1080 screen under a
// window manager and presses F11 first.
//
// Run from the build folder (or with REALM_BIN_DIR and REALM_SOURCE_DIR set), e.g.
//   cd build/rel && bench/bench_play
// "cpu_per_pass_ms" is CPU time per pass; "share_of_31ms_pct" the same as a share of the pass;
// "rss_mb" the resident memory. The CPU time is counted in clock ticks (10 ms here, a tenth
// of a six-second run's total): REALM_BENCH_PLAY_SECONDS sets a longer time for finer figures.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "bench_support.h"
#include "support/played_game.h"
#include "support/program_runs.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// How long each case is measured: six seconds, or REALM_BENCH_PLAY_SECONDS (1 to 600).
std::chrono::duration<double> Measured() {
  const char* text = std::getenv("REALM_BENCH_PLAY_SECONDS");
  const double seconds = text ? std::atof(text) : 0;
  return std::chrono::duration<double>(seconds >= 1 && seconds <= 600 ? seconds : 6);
}

// User plus system CPU seconds of a process, all its threads; negative when it cannot be read.
double CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return -1;
  // The command name in brackets may hold spaces: fields are counted after its closing one.
  const size_t close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Resident memory of a process in MB; negative when it cannot be read.
double ResidentMb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return -1;
}

// The program's and sources' folders when the caller named none: the build folder this
// benchmark was built in.
void DefaultFolders() {
  ::setenv("REALM_BIN_DIR", REALM_BENCH_BIN_DIR, 0);
  ::setenv("REALM_SOURCE_DIR", REALM_BENCH_SOURCE_DIR, 0);
}

void Play(benchmark::State& state, bool full_screen, bool walking) {
  DefaultFolders();
  const fs::path root = testsupport::FreshTempFolder(full_screen ? "realm-bench-play-full" : "realm-bench-play");
  const fs::path folder = root / "game";
  std::string why;
  if (!testsupport::CopyDemoWorld(folder, &why)) {
    state.SkipWithError(("cannot write the demo world: " + why).c_str());
    return;
  }
  if (std::string made = testsupport::MakeCharacter(folder, "李四", "战士"); !made.empty()) {
    state.SkipWithError(("cannot make the character: " + made).c_str());
    return;
  }
  testsupport::PlayedGameSetup setup;
  if (full_screen) setup = testsupport::PlayedGameSetup{{}, 1920, 1080, true};
  testsupport::PlayedGame game(folder, setup);
  if (!game.Ok()) {
    state.SkipWithError(game.Problem().c_str());
    return;
  }
  if (!testsupport::ToMainMenu(game) || !testsupport::StartLastCharacter(game)) {
    state.SkipWithError(("the game did not start: " + game.KeepScreen("bench-play")).c_str());
    return;
  }
  if (full_screen) {
    game.Tap("F11");
    if (!testsupport::WaitUntil([&] { return game.WindowOnScreen().Width() == 1920; }, 20s)) {
      state.SkipWithError("F11 did not take the full screen");
      return;
    }
  }
  std::this_thread::sleep_for(1s);  // the game settles after the last key
  const pid_t pid = game.ProgramPid();
  const auto measured = Measured();
  for (auto _ : state) {
    const double cpu_start = CpuSeconds(pid);
    const auto start = std::chrono::steady_clock::now();
    if (walking) {
      // East and west in turns, each key held as a person holds it.
      for (int turn = 0; std::chrono::steady_clock::now() - start < measured; ++turn) {
        const char* key = turn % 2 ? "a" : "d";
        game.Input().KeyDown(key);
        std::this_thread::sleep_for(1500ms);
        game.Input().KeyUp(key);
      }
    } else {
      std::this_thread::sleep_for(measured);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = CpuSeconds(pid) - cpu_start;
    state.SetIterationTime(seconds);
    if (cpu_start < 0 || cpu < 0) {
      state.SkipWithError("cannot read the program's CPU time");
      break;
    }
    const double passes = seconds / bench::kPassSeconds;
    state.counters["cpu_per_pass_ms"] = cpu / passes * 1000;
    state.counters["share_of_31ms_pct"] = cpu / passes / bench::kPassSeconds * 100;
    state.counters["rss_mb"] = ResidentMb(pid);
  }
  if (!game.Running()) state.SkipWithError(("the game ended: " + game.Log()).c_str());
  game.Stop();
}

void BM_Play800x600Idle(benchmark::State& state) { Play(state, false, false); }
void BM_Play800x600Walking(benchmark::State& state) { Play(state, false, true); }
void BM_PlayFullScreenIdle(benchmark::State& state) { Play(state, true, false); }
void BM_PlayFullScreenWalking(benchmark::State& state) { Play(state, true, true); }
BENCHMARK(BM_Play800x600Idle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_Play800x600Walking)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_PlayFullScreenIdle)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
BENCHMARK(BM_PlayFullScreenWalking)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
