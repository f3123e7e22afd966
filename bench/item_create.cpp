// CreateItemByName against an item table of a few hundred rows: every call opens the item
// database, finds the row by name and closes the database again.
#include <benchmark/benchmark.h>

#include "items/item_creation.h"
#include "support/item_fixtures.h"

namespace {

constexpr int kExtraItems = 400;

worldgen::GameTableRows ManyItems() {
  worldgen::GameTableRows rows = realm_test::SampleTables();
  for (int i = 1; i <= kExtraItems; ++i) {
    rows.items.push_back(realm_test::ItemRow("物品" + std::to_string(i), 10 + i % 12, 10 * i));
  }
  return rows;
}

void CreateItemByName(benchmark::State& state, const char* name) {
  realm_test::ItemWorld world(ManyItems());
  if (!world.error().empty()) {
    state.SkipWithError(world.error().c_str());
    return;
  }
  for (auto _ : state) {
    realm::ItemRecord item = realm::CreateItemByName(world.game(), name);
    benchmark::DoNotOptimize(item);
  }
}

// The first row, the last row, a marked name (five chances drawn), a name the table lacks,
// and gold, which reads no database.
BENCHMARK_CAPTURE(CreateItemByName, first_row, "短剑");
BENCHMARK_CAPTURE(CreateItemByName, last_row, "物品400");
BENCHMARK_CAPTURE(CreateItemByName, marked, "?物品400");
BENCHMARK_CAPTURE(CreateItemByName, missing, "无此物");
BENCHMARK_CAPTURE(CreateItemByName, gold, "金币100");

}  // namespace

BENCHMARK_MAIN();
