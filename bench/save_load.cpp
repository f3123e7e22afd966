// Time of saving a running game and of reading a save back, on a character whose 120 slots are
// all filled.
#include <benchmark/benchmark.h>

#include <string>

#include "saves/character_creation.h"
#include "saves/load_game.h"
#include "saves/save_file.h"
#include "saves/save_game.h"
#include "support/headless_game.h"
#include "support/item_fixtures.h"

namespace {

struct SavedGame {
  SavedGame() {
    worldgen::WriteGameTables(h.folder.path(), realm_test::SampleTables());
    realm::CreateCharacterFile(h.game, "张三", "战士", false);
    auto read = realm::ReadSaveFile(realm::SaveFilePath(h.game, "张三"), "张三");
    if (read) realm::ApplyLoadedCharacter(h.game, *read);
    for (int slot = 1; slot <= realm::kItemSlotCount; ++slot) {
      realm::ItemRecord& item = h.game.hero.Items[slot];
      item.Name = "物品" + std::to_string(slot);
      item.Type = slot % 20;
      item.Dc = slot;
      item.Money = slot * 10;
    }
  }
  testsupport::HeadlessGame h;
};

void BM_SaveGame(benchmark::State& state) {
  SavedGame g;
  for (auto _ : state) {
    g.h.game.combat.Messages = {};
    benchmark::DoNotOptimize(realm::SaveGame(g.h.game));
  }
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// LoadGame without its message box and difficulty panel: the file read into the hero.
void BM_LoadGame(benchmark::State& state) {
  SavedGame g;
  realm::SaveGame(g.h.game);
  const auto file = realm::SaveFilePath(g.h.game, "张三");
  for (auto _ : state) {
    auto read = realm::ReadSaveFile(file, "张三");
    if (read) realm::ApplyLoadedCharacter(g.h.game, *read);
    benchmark::DoNotOptimize(read.ok());
  }
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMillisecond);

void BM_SaveItemsOnly(benchmark::State& state) {
  SavedGame g;
  for (auto _ : state) benchmark::DoNotOptimize(realm::SaveItemsOnly(g.h.game));
}
BENCHMARK(BM_SaveItemsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
