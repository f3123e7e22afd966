// Playing a sound on the real sound service (SDL_mixer; a silent device when the machine has
// none): a footstep on the wave channel, a blow as a rotating effect, and the longest of the
// demo world's sounds, each played over and over as a busy fight does.
//
// "share_of_31ms_pct" is one call's wall time as a share of the 31 ms pass.
#include <chrono>
#include <memory>
#include <string>

#include "audio/sound.h"
#include "bench_support.h"
#include "core/game.h"
#include "platform/audio_sdl.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "world_builder.h"

namespace {

struct SoundWorld {
  bench::ScratchFolder folder;
  std::unique_ptr<realm::Game> game;
  std::string error;

  SoundWorld() {
    bench::UseSilentSoundDeviceWhenNoneChosen();
    if (folder.path().empty() || !worldgen::BuildFixtureWorld(folder.path())) {
      error = "cannot write the demo world";
      return;
    }
    realm::Services services;
    auto clock = std::make_shared<platform::SystemClock>();
    services.clock = clock;
    services.random = std::make_shared<platform::SystemRandom>(7);
    std::string why;
    services.audio = platform::OpenSdlAudio(&why);
    if (!why.empty()) error = why;
    services.program_folder = folder.path();
    game = std::make_unique<realm::Game>(std::move(services));
  }
};

template <typename Play>
void Measure(benchmark::State& state, Play play) {
  SoundWorld world;
  if (!world.error.empty()) {
    state.SkipWithError(world.error.c_str());
    return;
  }
  double seconds = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    play(*world.game);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  bench::ReportShareOfPass(state, seconds);
}

void BM_Footstep(benchmark::State& state) {
  Measure(state, [](realm::Game& game) { realm::PlayWav(game, "Sound\\走.wav"); });
}
void BM_BlowEffect(benchmark::State& state) {
  Measure(state, [](realm::Game& game) { realm::PlaySoundEffect(game, "Sound\\被攻击.wav"); });
}
void BM_LongEffect(benchmark::State& state) {
  Measure(state, [](realm::Game& game) { realm::PlaySoundEffect(game, "Sound\\寒风.Wav"); });
}
BENCHMARK(BM_Footstep)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(2000);
BENCHMARK(BM_BlowEffect)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(2000);
BENCHMARK(BM_LongEffect)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
