// The monster pass with 300 monsters on the sub-map, 200 of them inside the scanned square
// around the hero, against the 31 ms budget of one pass.
#include <benchmark/benchmark.h>

#include <memory>

#include "combat/monsters.h"
#include "crowd.h"
#include "core/game.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace {

constexpr int kHero = 100;
constexpr int kInside = 200;
constexpr int kTotal = 300;

struct Field {
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(1000);
  std::shared_ptr<platform::SystemRandom> random = std::make_shared<platform::SystemRandom>(7);
  realm::Game game{realm::Services{clock, random, nullptr, nullptr, nullptr, nullptr, nullptr, {}}};

  Field() {
    game.world.SubMap = 1;
    game.map.SubMapCount = 1;
    game.map.SubMapWidth[1] = 200;
    game.map.SubMapHeight[1] = 200;
    game.world.ViewX = kHero - 8;
    game.world.ViewY = kHero - 8;
    game.hero.HP = game.hero.HpMax = 2000000000;
    game.hero.Level = 120;
    // Everyone sees the hero from anywhere in the square: the crowd chases, strikes and pauses.
    game.tables.MonsterKinds = {bench::BenchMonsterKind("羊", 12, 0), bench::BenchMonsterKind("羊", 12, 3),
                                bench::BenchMonsterKind("羊", 12, 0)};
    bench::PlaceCrowd(game, kHero, kInside, kTotal);
  }
};

int MonstersInSquare(const realm::Game& game) {
  int n = 0;
  for (int dy = realm::kScanFirst; dy <= realm::kScanLast; ++dy)
    for (int dx = realm::kScanFirst; dx <= realm::kScanLast; ++dx)
      n += game.map.Occupancy(kHero + dx, kHero + dy).IsMonster() ? 1 : 0;
  return n;
}

// `fresh_chases`: every chase counts as just begun, so no monster gives up and ends the pass
// early: the scan then reaches all 200 monsters every time (the worst case).
void RunPasses(benchmark::State& state, bool fresh_chases) {
  Field f;
  // Let the monsters wake, chase and crowd round the hero before measuring.
  for (int i = 0; i < 100; ++i) {
    f.clock->Advance(31);
    realm::TickMonsters(f.game);
  }
  long long in_square = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.clock->Advance(31);
    if (fresh_chases)
      for (int s = 1; s <= kTotal; ++s) f.game.map.Slots[s].ChaseStart = static_cast<int32_t>(f.clock->TickCount());
    state.ResumeTiming();
    realm::TickMonsters(f.game);
    state.PauseTiming();
    in_square += MonstersInSquare(f.game);
    f.game.hero.HP = f.game.hero.HpMax;
    f.game.combat.FloatingTexts = {};
    f.game.combat.CellEffects = {};
    state.ResumeTiming();
  }
  // Monsters standing in the scanned square after a pass (the others never move).
  state.counters["in_square"] = benchmark::Counter(static_cast<double>(in_square), benchmark::Counter::kAvgIterations);
}
// As in play: chases that run past 40 s give up and end the pass for that frame.
void BM_TickMonsters(benchmark::State& state) { RunPasses(state, false); }
void BM_TickMonstersAllVisited(benchmark::State& state) { RunPasses(state, true); }
// A fresh field for every run of 1000 passes (31 s of play), so the crowd around the hero
// has not yet strayed out of the square.
BENCHMARK(BM_TickMonsters)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(10);
BENCHMARK(BM_TickMonstersAllVisited)->Unit(benchmark::kMicrosecond)->Iterations(1000)->Repetitions(10);

}  // namespace

BENCHMARK_MAIN();
