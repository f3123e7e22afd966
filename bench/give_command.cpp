// The script command "#GIVE 不存在 1000": a thousand of an item the item table (a few hundred
// rows) lacks. "FirstInGame" is the first item lookup of a game (a fresh game per iteration,
// started as play starts it, only the command timed); "Later" is the same command once the
// game has looked items up before; "IndexAtGameStart" is what the start of play spends reading
// the table into the index.
//
// "share_of_31ms_pct" is one command's wall time as a share of the 31 ms pass.
#include <chrono>
#include <string>

#include "bench_support.h"
#include "items/item_creation.h"
#include "items/item_table.h"
#include "script/script_commands.h"
#include "support/item_fixtures.h"

namespace {

constexpr int kExtraItems = 400;
constexpr const char* kCommand = "#GIVE 不存在 1000";

worldgen::GameTableRows ManyItems() {
  worldgen::GameTableRows rows = realm_test::SampleTables();
  for (int i = 1; i <= kExtraItems; ++i)
    rows.items.push_back(realm_test::ItemRow("物品" + std::to_string(i), 10 + i % 12, 10 * i));
  return rows;
}

template <typename Step>
double Timed(Step step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double TimedGive(realm::Game& game) {
  return Timed([&] { realm::GiveByCommand(game, kCommand); });
}

// A fresh game per iteration, of which only `step` is timed; `index_read` as play starts it.
template <typename Step>
void InFreshGames(benchmark::State& state, bool index_read, Step step) {
  const worldgen::GameTableRows rows = ManyItems();
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    realm_test::ItemWorld world(rows);
    if (!world.error().empty()) {
      state.SkipWithError(world.error().c_str());
      return;
    }
    if (index_read) realm::PrepareItemIndex(world.game());
    state.ResumeTiming();
    seconds += Timed([&] { step(world.game()); });
  }
  bench::ReportShareOfPass(state, seconds);
}

void BM_GiveMissingFirstInGame(benchmark::State& state) {
  InFreshGames(state, true, [](realm::Game& game) { realm::GiveByCommand(game, kCommand); });
}

void BM_ItemIndexAtGameStart(benchmark::State& state) {
  InFreshGames(state, false, [](realm::Game& game) { realm::PrepareItemIndex(game); });
}

void BM_GiveMissingLater(benchmark::State& state) {
  realm_test::ItemWorld world(ManyItems());
  if (!world.error().empty()) {
    state.SkipWithError(world.error().c_str());
    return;
  }
  realm::CreateItemByName(world.game(), "短剑");
  double seconds = 0;
  for (auto _ : state) seconds += TimedGive(world.game());
  bench::ReportShareOfPass(state, seconds);
}

BENCHMARK(BM_GiveMissingFirstInGame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
BENCHMARK(BM_GiveMissingLater)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);
BENCHMARK(BM_ItemIndexAtGameStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
