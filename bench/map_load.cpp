// Loading a worst-case main map (30 sub-maps of 200 x 200, every cell and layer filled)
// against merely decompressing its archive, and the memory the loaded map takes.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/monster_kind.h"
#include "map_writer.h"
#include "core/map_grid.h"
#include "maps/map_loading.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/zip.h"

namespace {

namespace fs = std::filesystem;
using realm::SubMapSource;

constexpr int kSubMaps = 30;
constexpr int kSide = 200;

// Layer 3 markers in the mix a busy map has: 300 monsters, a few NPCs, walls, drawing orders
// and notes.
std::string Marker(int x, int y) {
  if (x % 10 == 0 && y % 13 == 0) return "M鹿";  // 20 x 15 = 300 monsters
  if (x % 50 == 25 && y % 50 == 25) return "N老人" + std::to_string(1000 + x);
  switch ((x * 7 + y * 13) % 8) {
    case 0: return "0";
    case 1: return "0-";
    case 2: return "1";
    case 3: return "2";
    case 4: return "-" + std::to_string(x % 5);
    case 5: return "怪石";
    default: return "";
  }
}

SubMapSource WorstCaseSubMap(int s) {
  SubMapSource sub;
  sub.Name = "子地图" + std::to_string(s);
  sub.Width = kSide;
  sub.Height = kSide;
  sub.Cells.resize(static_cast<size_t>(kSide) * kSide);
  char code[16];
  for (int x = 1; x <= kSide; ++x) {
    for (int y = 1; y <= kSide; ++y) {
      auto& cell = sub.Cells[static_cast<size_t>(x - 1) * kSide + (y - 1)];
      cell[0] = std::to_string(1 + (x * 31 + y * 17 + s) % 600);
      cell[1] = std::to_string(1 + (x + y + s) % 4) + std::to_string(1000 + (x * y) % 9000);
      cell[2] = Marker(x, y);
      // Every cell a teleport code, all different: the worst case for the text pool.
      std::snprintf(code, sizeof code, "%02d%02d%04d%04d", 1 + s % 9, 1 + (x + y) % 30, x, y);
      cell[3] = code;
    }
  }
  for (int i = 1; i <= 200; ++i) sub.ScriptLines.push_back("#IF LEVEL > " + std::to_string(i));
  return sub;
}

// The generated world lives as long as the program.
class World {
 public:
  World() {
    std::string pattern = (fs::temp_directory_path() / "realm-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    folder_ = pattern;
    std::vector<SubMapSource> subs;
    for (int s = 1; s <= kSubMaps; ++s) subs.push_back(WorstCaseSubMap(s));
    std::string error;
    if (!realm::WriteMainMap(folder_, 1, subs, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::abort();
    }
  }
  ~World() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  const fs::path& folder() const { return folder_; }

 private:
  fs::path folder_;
};

World& TheWorld() {
  static World world;
  return world;
}

// A game whose monster table knows the markers' monster, so templates are built too.
std::unique_ptr<realm::Game> MakeGame() {
  realm::Services s;
  s.clock = std::make_shared<platform::ManualClock>();
  s.random = std::make_shared<platform::ScriptedRandom>();
  s.program_folder = TheWorld().folder();
  auto game = std::make_unique<realm::Game>(std::move(s));
  realm::MonsterKind deer;
  deer.MonName = "鹿";
  deer.Hp = 40;
  game->tables.MonsterKinds = {deer};
  return game;
}

// Resident and peak resident memory of this process in MB.
double ProcStatusMb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::string(key).size())) / 1024.0;
  }
  return 0;
}

void BM_DecompressArchive(benchmark::State& state) {
  const fs::path archive = TheWorld().folder() / "Vud.dll";
  size_t bytes = 0;
  for (auto _ : state) {
    platform::ZipArchive za;
    if (za.Open(archive) != platform::ZipResult::Ok) state.SkipWithError("no archive");
    std::string out;
    bytes = 0;
    for (int s = 1; s <= kSubMaps; ++s) {
      char name[16];
      std::snprintf(name, sizeof name, "01%02d.map", s);
      if (za.Read(name, out) != platform::ZipResult::Ok) state.SkipWithError("no member");
      bytes += out.size();
      benchmark::DoNotOptimize(out.data());
    }
  }
  state.counters["text_mb"] = static_cast<double>(bytes) / (1 << 20);
}

void BM_LoadMainMap(benchmark::State& state) {
  auto game = MakeGame();
  for (auto _ : state) {
    const realm::MapLoadResult r = realm::LoadMainMap(*game, 1);
    if (!r.ok) state.SkipWithError(r.detail.c_str());
  }
  state.counters["grid_mb"] = static_cast<double>(game->map.MemoryBytes()) / (1 << 20);
}

// Starts a new peak-resident-memory measurement (VmHWM) at the current resident size.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// One load into a fresh game: resident memory before and after, and the peak during the load
// (the world is generated first, outside the measurement).
void BM_LoadedMapMemory(benchmark::State& state) {
  TheWorld();
  for (auto _ : state) {
    ResetPeakMemory();
    const double before = ProcStatusMb("VmRSS:");
    auto game = MakeGame();
    const realm::MapLoadResult r = realm::LoadMainMap(*game, 1);
    if (!r.ok) state.SkipWithError(r.detail.c_str());
    state.counters["rss_before_mb"] = before;
    state.counters["rss_loaded_mb"] = ProcStatusMb("VmRSS:");
    state.counters["rss_peak_mb"] = ProcStatusMb("VmHWM:");
    state.counters["grid_mb"] = static_cast<double>(game->map.MemoryBytes()) / (1 << 20);
  }
}

}  // namespace

// Memory first, while the process has loaded nothing else.
BENCHMARK(BM_LoadedMapMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompressArchive)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_LoadMainMap)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
