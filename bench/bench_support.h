#pragma once
// Shared by the benchmarks that open a real window or play real sound: a scratch program
// folder, the name of the renderer SDL chose, and the "share of the 31 ms pass" counter.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

inline constexpr double kPassSeconds = 0.031;

// A fresh folder under the temp folder, removed with everything in it at the end.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "realm-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The driver name of the newest window's renderer ("opengl", "software", ...); "composed"
// when the game draws that window itself, "none" when no window is open.
inline std::string RendererName() {
  for (Uint32 id = 64; id > 0; --id) {
    SDL_Window* window = SDL_GetWindowFromID(id);
    if (!window) continue;
    SDL_Renderer* renderer = SDL_GetRenderer(window);
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name) return info.name;
    if (!renderer) return "composed";
  }
  return "none";
}

// Labels the run with the renderer so the figures say what they measured.
inline void LabelRenderer(benchmark::State& state) { state.SetLabel("renderer=" + RendererName()); }

// Sets "share_of_31ms_pct": `seconds` summed over the iterations, per iteration, as a share
// of the pass.
inline void ReportShareOfPass(benchmark::State& state, double seconds) {
  state.counters["share_of_31ms_pct"] =
      benchmark::Counter(seconds / kPassSeconds * 100, benchmark::Counter::kAvgIterations);
}

// Sound benchmarks need a device that opens even on a machine without sound hardware.
inline void UseSilentSoundDeviceWhenNoneChosen() { ::setenv("SDL_AUDIODRIVER", "dummy", 0); }

}  // namespace bench
