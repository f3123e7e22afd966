// Start-up on the demo world in a real window, with the renderer the game chooses:
//   - from the program's first step (opening the window and the sound device) to the first
//     title picture on the screen;
//   - from the key that leaves the last title to the main menu on the screen, which includes
//     that title's fade-out (paced to kFadeMs) and, separately, the menu's own work after it.
// Nobody presses keys: the window says it is not interactive, so the waits for a key end at
// once, as they would the moment a player pressed one. Each iteration is a fresh start.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "core/game.h"
#include "flow/main_window.h"
#include "platform/audio_sdl.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_sdl.h"
#include "render/main_menu_screen.h"
#include "render/render_device.h"
#include "render/title_screens.h"
#include "flow/menu_start.h"
#include "world_builder.h"

namespace {

using Clock = std::chrono::steady_clock;

// The real window, except that nobody is there to press a key; notes when a wait for a key
// asked (the moment the player would have pressed it).
class UnattendedWindow final : public platform::Window {
 public:
  explicit UnattendedWindow(std::unique_ptr<platform::Window> real) : real_(std::move(real)) {}
  void PollEvents(std::vector<platform::Event>& out) override {
    const size_t first = out.size();
    real_->PollEvents(out);
    for (size_t i = first; i < out.size(); ++i) CountPress(out[i]);
  }
  bool IsKeyDown(platform::Key key) const override { return real_->IsKeyDown(key); }
  bool IsMouseDown(platform::MouseButton button) const override { return real_->IsMouseDown(button); }
  platform::Point MousePosition() const override { return real_->MousePosition(); }
  void SetCaption(std::string_view utf8) override { real_->SetCaption(utf8); }
  void SetFullScreen(bool full) override { real_->SetFullScreen(full); }
  bool IsFullScreen() const override { return real_->IsFullScreen(); }
  void StartTextInput(platform::Rect area) override { real_->StartTextInput(area); }
  void StopTextInput() override { real_->StopTextInput(); }
  bool Interactive() const override {
    key_waits.push_back(Clock::now());
    return false;
  }
  mutable std::vector<Clock::time_point> key_waits;

 private:
  std::unique_ptr<platform::Window> real_;
};

// The real drawing service; notes when each frame was shown.
class WatchedGfx final : public platform::Gfx {
 public:
  explicit WatchedGfx(std::unique_ptr<platform::Gfx> real) : g_(std::move(real)) {}
  platform::TextureId LoadTexture(std::string_view e, platform::Keying k) override { return g_->LoadTexture(e, k); }
  platform::TextureId LoadTextureFile(const std::filesystem::path& f, platform::Keying k) override {
    return g_->LoadTextureFile(f, k);
  }
  platform::TextureId CreateTexture(const platform::Image& p) override { return g_->CreateTexture(p); }
  platform::Size TextureSize(platform::TextureId t) const override { return g_->TextureSize(t); }
  void ReleaseTexture(platform::TextureId t) override { g_->ReleaseTexture(t); }
  platform::SurfaceId CreateSurface(int w, int h) override { return g_->CreateSurface(w, h); }
  bool LoadSurface(platform::SurfaceId s, std::string_view e) override { return g_->LoadSurface(s, e); }
  platform::Size SurfaceSize(platform::SurfaceId s) const override { return g_->SurfaceSize(s); }
  void ReleaseSurface(platform::SurfaceId s) override { g_->ReleaseSurface(s); }
  void CopyRect(platform::SurfaceId s, platform::Rect r, platform::SurfaceId d, int x, int y) override {
    g_->CopyRect(s, r, d, x, y);
  }
  void StretchSurface(platform::SurfaceId s, platform::Rect r, platform::Rect d) override {
    g_->StretchSurface(s, r, d);
  }
  void SetTarget(platform::SurfaceId t) override { g_->SetTarget(t); }
  platform::SurfaceId Target() const override { return g_->Target(); }
  void SetClip(std::optional<platform::Rect> c) override { g_->SetClip(c); }
  void Clear(platform::Color c) override { g_->Clear(c); }
  void DrawSprite(const platform::Sprite& s) override { g_->DrawSprite(s); }
  void FillRect(platform::Rect r, platform::Color c) override { g_->FillRect(r, c); }
  void DrawLine(int x1, int y1, int x2, int y2, platform::Color c, int w) override {
    g_->DrawLine(x1, y1, x2, y2, c, w);
  }
  platform::Size MeasureText(std::string_view t) override { return g_->MeasureText(t); }
  int LineHeight() override { return g_->LineHeight(); }
  void DrawText(std::string_view t, float x, float y, platform::Color c) override { g_->DrawText(t, x, y, c); }
  void BeginFrame() override { g_->BeginFrame(); }
  void Present() override {
    g_->Present();
    presents.push_back(Clock::now());
  }
  bool ReadPixels(platform::SurfaceId s, platform::Image& out) override { return g_->ReadPixels(s, out); }
  void ReleaseAll() override { g_->ReleaseAll(); }
  std::vector<Clock::time_point> presents;

 private:
  std::unique_ptr<platform::Gfx> g_;
};

double Seconds(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

struct Figures {
  double to_first_title = 0;  // program start to the first title frame shown
  double to_menu = 0;         // key on the last title to the main menu shown
  double fade_out = 0;        // of that, the last title's fade-out
  double title_frame = 0;     // mean time of one fade frame
  std::string renderer;
};

bool StartOnce(const std::filesystem::path& folder, Figures& f, std::string& error) {
  const Clock::time_point start = Clock::now();
  platform::DisplayOptions options;
  options.caption = "realmgame start-up";
  platform::SdlDisplay display = platform::OpenSdlDisplay(options, &error);
  if (!display.gfx) return false;
  f.renderer = bench::RendererName();
  auto gfx = std::make_shared<WatchedGfx>(std::move(display.gfx));
  auto window = std::make_shared<UnattendedWindow>(std::move(display.window));
  auto clock = std::make_shared<platform::SystemClock>();
  realm::Services services;
  services.clock = clock;
  services.random = std::make_shared<platform::SystemRandom>(clock->SecondsSinceMidnight());
  services.gfx = gfx;
  services.window = window;
  services.ui = std::make_shared<platform::Ui>(*window, *gfx, *clock);
  services.audio = platform::OpenSdlAudio();
  services.program_folder = folder;
  realm::Game game(services);
  // RunGame's steps, up to the main menu's first frame.
  realm::CreateMainWindow(game);
  realm::BuildGamePanels(game);
  realm::StartRenderDevice(game);
  realm::ShowTitleScreens(game);
  const size_t title_frames = gfx->presents.size();
  realm::ShowMainMenuScreen(game);
  realm::ShowCharacterList(game);
  game.ui().Render();
  const Clock::time_point menu = Clock::now();
  if (title_frames == 0 || window->key_waits.size() < 2) {
    error = "the title screens showed nothing or never waited for a key";
    return false;
  }
  const Clock::time_point last_key = window->key_waits[1];
  f.to_first_title = Seconds(start, gfx->presents.front());
  f.to_menu = Seconds(last_key, menu);
  f.fade_out = Seconds(last_key, gfx->presents[title_frames - 1]);
  f.title_frame =
      Seconds(gfx->presents.front(), gfx->presents[title_frames - 1]) / static_cast<double>(title_frames - 1);
  return true;
}

void BM_StartUp(benchmark::State& state) {
  bench::ScratchFolder folder;
  worldgen::FixtureOptions world;
  world.art = worldgen::ArtDetail::Full;
  if (folder.path().empty() || !worldgen::BuildFixtureWorld(folder.path(), world)) {
    state.SkipWithError("cannot write the demo world");
    return;
  }
  bench::UseSilentSoundDeviceWhenNoneChosen();
  Figures sum;
  std::string renderer;
  for (auto _ : state) {
    Figures f;
    std::string error;
    if (!StartOnce(folder.path(), f, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    sum.to_first_title += f.to_first_title;
    sum.to_menu += f.to_menu;
    sum.fade_out += f.fade_out;
    sum.title_frame += f.title_frame;
    renderer = f.renderer;
  }
  const auto average = [](double total) { return benchmark::Counter(total, benchmark::Counter::kAvgIterations); };
  state.counters["to_first_title_s"] = average(sum.to_first_title);
  state.counters["last_title_to_menu_s"] = average(sum.to_menu);
  state.counters["of_which_fade_out_s"] = average(sum.fade_out);
  state.counters["menu_after_fade_s"] = average(sum.to_menu - sum.fade_out);
  state.counters["fade_frame_ms"] = average(sum.title_frame * 1000);
  state.SetLabel("renderer=" + renderer + ", fade designed as " + std::to_string(realm::kFadeMs) + " ms");
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
