// Reading pack records and creating textures from them: the record read alone, the whole load
// into the headless backend (decode, key, create) and into the SDL renderer when a display is
// there, and the offset table read.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/random.h"
#include "platform/window_sdl.h"
#include "render/packs.h"
#include "render/sprite_offsets.h"
#include "render/texture_loading.h"
#include "support/pack_fixtures.h"

namespace {

// Both the number of records written to the pack and the modulus of the read loops, which keeps
// record numbers within 1 to 280.
constexpr int kRecords = 280;

// Owns a temporary folder with one image pack and one offset table; building it writes the files
// and destroying it deletes them, so it must outlive every read.
struct PackFolder {
  PackFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "realm-bench-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so the name is copied only after the
    // call.
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    worldgen::Canvas canvas(48, 80);
    canvas.Fill(worldgen::Rgb(90, 60, 30));
    canvas.FillRect(8, 8, 30, 60, worldgen::Rgb(0, 0, 0));
    // The picture is encoded once and copied into every record, so cycling through the records
    // never changes the size or content being read.
    std::vector<std::string> images(kRecords, testsupport::CanvasBmp(canvas));
    testsupport::WriteGamePack(path, "\\date\\Rpg\\1", images);
    // BM_ReadMonsterOffsets asks for the same 208 pairs; change both counts together.
    std::vector<std::pair<int, int>> offsets(208, {-12, 40});
    testsupport::WriteGameOffsets(path, "\\date\\Mon\\1.zb", offsets);
  }
  ~PackFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

realm::Services ServicesOver(const std::filesystem::path& folder, std::shared_ptr<platform::Gfx> gfx) {
  realm::Services s;
  s.clock = std::make_shared<platform::ManualClock>(0);
  s.random = std::make_shared<platform::ScriptedRandom>();
  s.gfx = std::move(gfx);
  s.program_folder = folder;
  return s;
}

void BM_ReadPackRecord(benchmark::State& state) {
  PackFolder folder;
  const auto index = folder.path / "date" / "Rpg" / "1.Mxx";
  const auto data = folder.path / "date" / "Rpg" / "1.dat";
  int record = 0;
  for (auto _ : state) {
    // Counter 0 reads record 1, 279 reads record 280, and 280 wraps round to record 1.
    auto bytes = realm::ReadPackRecord(index, data, record % kRecords + 1);
    benchmark::DoNotOptimize(bytes);
    ++record;
  }
}
BENCHMARK(BM_ReadPackRecord)->Unit(benchmark::kMicrosecond);

// The caller's pointer keeps the backend alive past the game, and the folder is declared before
// the game so that its files go last.
void LoadRecords(benchmark::State& state, const std::shared_ptr<platform::Gfx>& gfx) {
  PackFolder folder;
  realm::Game game(ServicesOver(folder.path, gfx));
  int record = 0;
  for (auto _ : state) {
    const platform::TextureId id = realm::LoadPackedTexture(game, "\\date\\Rpg\\1", record % kRecords + 1);
    if (id == platform::TextureId::None) state.SkipWithError("texture not created");
    // Released at once so textures don't pile up over the iterations; the release is part of the
    // measured time.
    gfx->ReleaseTexture(id);
    ++record;
  }
}

void BM_PackRecordToTextureHeadless(benchmark::State& state) {
  LoadRecords(state, std::make_shared<platform::NullGfx>());
}
BENCHMARK(BM_PackRecordToTextureHeadless)->Unit(benchmark::kMicrosecond);

void BM_PackRecordToTextureSdl(benchmark::State& state) {
  std::string error;
  platform::SdlDisplay display = platform::OpenSdlDisplay(platform::DisplayOptions{}, &error);
  if (!display.gfx) {
    state.SkipWithError(("no display: " + error).c_str());
    return;
  }
  // Only the graphics part is handed over; the window stays with the local display until this
  // function returns, after the load loop is done.
  LoadRecords(state, std::shared_ptr<platform::Gfx>(std::move(display.gfx)));
}
BENCHMARK(BM_PackRecordToTextureSdl)->Unit(benchmark::kMicrosecond);

void BM_ReadMonsterOffsets(benchmark::State& state) {
  PackFolder folder;
  const auto file = folder.path / "date" / "Mon" / "1.zb";
  for (auto _ : state) {
    auto offsets = realm::ReadSpriteOffsets(file, 208);
    benchmark::DoNotOptimize(offsets);
  }
}
BENCHMARK(BM_ReadMonsterOffsets)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
