// The hero walks and runs in a real SDL window driven by SDL input events, and F9 saves what
// the game screen shows. Runs under Xvfb.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game.h"
#include "flow/hero_input.h"
#include "flow/hero_tick.h"
#include "platform/audio_null.h"
#include "platform/clock.h"
#include "platform/gfx_image.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_sdl.h"
#include "support/headless_game.h"

namespace {

using realm::ActionState;

// Flat, distinct colours, so that a single pixel tells which kind of cell was painted there.
constexpr platform::Color kFloor{40, 90, 40, 255};
constexpr platform::Color kWall{120, 120, 120, 255};
constexpr platform::Color kGate{40, 60, 200, 255};
constexpr platform::Color kHero{220, 30, 30, 255};

// Puts a game on a real SDL display but with a manual clock and scripted random numbers. The tests
// don't advance the clock while the hero moves; progress is counted in calls of Pass.
class RealWindowMovement : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    platform::DisplayOptions options;
    options.caption = "movement test";
    display_ = platform::OpenSdlDisplay(options, &error);
    // Skipping in SetUp also skips the test body. TearDown still runs, and resetting the empty
    // pointers does nothing.
    if (!display_.window) GTEST_SKIP() << "no display: " << error;
    clock_ = std::make_shared<platform::ManualClock>(1000);
    random_ = std::make_shared<platform::ScriptedRandom>();
    ui_ = std::make_shared<platform::Ui>(*display_.window, *display_.gfx, *clock_);
    realm::Services s;
    s.clock = clock_;
    s.random = random_;
    // The display owns its Gfx and Window, so these shared pointers get deleters that do nothing;
    // ordinary ones would free both twice. In return display_ has to outlive the game.
    s.gfx = std::shared_ptr<platform::Gfx>(display_.gfx.get(), [](platform::Gfx*) {});
    s.window = std::shared_ptr<platform::Window>(display_.window.get(), [](platform::Window*) {});
    s.ui = ui_;
    s.audio = std::make_shared<platform::RecordingAudio>();
    s.program_folder = folder_.path();
    game_ = std::make_unique<realm::Game>(s);
    BuildWorld();
    BuildScreen();
  }

  // The game goes first because it uses the Ui, then the Ui, which was built on the display's
  // window and graphics. The display itself is released later, with the fixture's members.
  void TearDown() override {
    game_.reset();
    ui_.reset();
  }

  // A walled field: the hero on grid cell (18, 18), a wall three cells to his left.
  void BuildWorld() {
    realm::Game& g = *game_;
    g.map.SubMapCount = 1;
    g.map.SubMapWidth[1] = g.map.SubMapHeight[1] = 200;
    g.world.MainMap = g.world.SubMap = 1;
    g.world.ViewX = g.world.ViewY = 10;
    g.hero.HP = g.hero.HpMax = 40;
    for (int y = 10; y <= 30; ++y) {
      // The wall is entered both as blocking and as occupancy; PaintView reads the occupancy.
      g.map.SetBlocking(1, 15, y, realm::OccupancyCode::Blocked());
      g.map.SetOccupancy(15, y, realm::OccupancyCode::Blocked());
    }
  }

  void BuildScreen() {
    platform::Control& form = ui_->AddForm("Form1", "", 39, 76, 722, 448);
    form.visible = true;
    platform::Control& screen = ui_->Add(form, platform::ControlKind::Panel, "GameScreen", 0, 0, 722, 450);
    surface_ = display_.gfx->CreateSurface(720, 448);
    ASSERT_NE(surface_, platform::SurfaceId::None);
    screen.surface = surface_;
    realm::AttachHeroInput(*game_);
  }

  // The view as plain cells: floor, walls, teleport cells and the hero in the middle.
  void PaintView() {
    platform::Gfx& gfx = *display_.gfx;
    const realm::WorldState& w = game_->world;
    gfx.SetTarget(surface_);
    gfx.Clear(kFloor);
    // The surface holds 15 columns of 48 pixels and 14 rows of 32. One extra cell on each side
    // fills the strip that scrolling uncovers.
    for (int c = -1; c <= 15; ++c)
      for (int r = -1; r <= 14; ++r) {
        // Column 7 is the hero's: with ViewX 10 it gives 10 + 7 + 1 = 18. Hence his cell is always
        // ViewX + 8, which the wall check relies on.
        const int x = w.ViewX + c + 1, y = w.ViewY + r + 1;
        const bool wall = game_->map.Occupancy(x, y).IsBlocked();
        const bool gate = !game_->map.LayerText(1, x, y, 4).empty();
        // Every other floor cell gets a lighter green; on a uniform floor a scrolled picture would
        // look like an unscrolled one.
        const bool grid = (x + y) % 2 == 0;
        if (!wall && !gate && !grid) continue;
        const platform::Color colour = wall ? kWall : gate ? kGate : platform::Color{50, 105, 50, 255};
        gfx.FillRect(platform::RectXYWH(48 * c + w.ScrollX, 32 * r + w.ScrollY, 48, 32), colour);
      }
    // The hero's cell starts at 48 * 7 = 336 and 32 * 7 = 224. Scroll is left out on purpose of
    // the sum: he stays in the middle while the cells move under him.
    gfx.FillRect(platform::RectXYWH(336 + 12, 224 + 2, 24, 28), kHero);
    gfx.SetTarget(platform::kWindow);
  }

  // One turn of the game: events, the hero's tick, the frame.
  void Pass() {
    // Events come before the tick, so input pushed ahead of a pass already acts in that pass.
    // Painting comes before rendering, so the frame shows the state after the tick.
    ui_->DispatchEvents();
    realm::HeroTick(*game_);
    PaintView();
    ui_->Render();
  }
  void Passes(int n) {
    for (int i = 0; i < n; ++i) Pass();
  }

  // The middle of a view cell in window pixels. Cell (9, 7) lies 48 * 9 + 24 = 456 right of and 32
  // * 7 + 16 = 240 below the screen's corner.
  platform::Point CellPixel(int col, int row) {
    const platform::Rect r = ui_->Get("GameScreen").ScreenRect();
    return {r.left + 48 * col + 24, r.top + 32 * row + 16};
  }

  // Pushed events must name a window. Neither focus need be set, so the last resort is id 1, the
  // first that SDL hands out; 0 means no window was found.
  static Uint32 WindowId() {
    SDL_Window* w = SDL_GetMouseFocus();
    if (!w) w = SDL_GetKeyboardFocus();
    if (!w) w = SDL_GetWindowFromID(1);
    return w ? SDL_GetWindowID(w) : 0;
  }
  void PushMotion(platform::Point p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = WindowId();
    e.motion.x = p.x;
    e.motion.y = p.y;
    // SDL_PushEvent returns 1 only if the event was queued; a filtered event gives 0 and an error
    // a negative number. Nothing reacts until the events are next dispatched.
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void PushButton(platform::Point p, bool down, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = WindowId();
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = p.x;
    e.button.y = p.y;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void PushKey(SDL_Keycode key, SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = WindowId();
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Both the key code and the scancode are filled in, as a real key press would carry both.
    e.key.keysym.sym = key;
    e.key.keysym.scancode = code;
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }

  testsupport::ScratchFolder folder_;
  platform::SdlDisplay display_;
  std::shared_ptr<platform::ManualClock> clock_;
  std::shared_ptr<platform::ScriptedRandom> random_;
  std::shared_ptr<platform::Ui> ui_;
  std::unique_ptr<realm::Game> game_;
  platform::SurfaceId surface_ = platform::SurfaceId::None;
};

TEST_F(RealWindowMovement, TheMouseWalksAndRunsTheHero) {
  realm::WorldState& w = game_->world;
  Passes(2);  // let the window settle

  // Held two cells to the right: runs of two cells, 18 passes each.
  PushMotion(CellPixel(9, 7));
  PushButton(CellPixel(9, 7), true);
  Pass();
  EXPECT_TRUE(w.LeftHeld);
  EXPECT_EQ(w.Action, ActionState::Run);
  // With the pass above this makes 18, one whole run: ViewX goes from 10 to 12 and the hero stands
  // again.
  Passes(17);
  EXPECT_EQ(w.ViewX, 12);
  EXPECT_EQ(w.Action, ActionState::Stand);
  Passes(18);
  EXPECT_EQ(w.ViewX, 14);
  // The release is handled in the first of the next 20 passes, before its tick, so no third run
  // begins and ViewX stays 14.
  PushButton(CellPixel(9, 7), false);
  Passes(20);
  EXPECT_FALSE(w.LeftHeld);
  EXPECT_EQ(w.ViewX, 14);

  // A click next to the hero walks one cell down.
  PushMotion(CellPixel(7, 8));
  PushButton(CellPixel(7, 8), true);
  Pass();
  EXPECT_EQ(w.Action, ActionState::Walk);
  // Released after one pass, yet the step under way is still completed: ViewY goes from 10 to 11.
  PushButton(CellPixel(7, 8), false);
  Passes(30);
  EXPECT_EQ(w.ViewY, 11);
  EXPECT_EQ(w.Action, ActionState::Stand);

  // Running left towards the wall (column 15) stops short of it.
  PushMotion(CellPixel(2, 7));
  PushButton(CellPixel(2, 7), true);
  // The hero is on column 14 + 8 = 22 and can go six cells, to column 16. That is three runs, or
  // 54 passes, so 80 leave time to press against the wall.
  Passes(80);
  PushButton(CellPixel(2, 7), false);
  Passes(20);
  EXPECT_EQ(w.ViewX + 8, 16);  // right of the wall
  EXPECT_EQ(w.ScrollX, 0);
}

TEST_F(RealWindowMovement, KeysRunTheHeroAndF9SavesTheGameScreen) {
  realm::WorldState& w = game_->world;
  Passes(2);
  PushKey(SDLK_w, SDL_SCANCODE_W, true);
  PushKey(SDLK_s, SDL_SCANCODE_S, true);
  Passes(18);
  EXPECT_EQ(w.ViewY, 8);  // W and S together run up
  EXPECT_EQ(w.Facing, 0);
  PushKey(SDLK_w, SDL_SCANCODE_W, false);
  PushKey(SDLK_s, SDL_SCANCODE_S, false);
  PushKey(SDLK_d, SDL_SCANCODE_D, true);
  // Half of an 18-pass run, so the screenshot is taken with cells off their grid positions.
  Passes(9);  // in the middle of a run to the right: the map is scrolled
  EXPECT_EQ(w.Action, ActionState::Run);
  EXPECT_NE(w.ScrollX, 0);

  ui_->SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{}; });
  // The file name is these numbers joined without leading zeros, then the random one: 2025, 1, 2,
  // 3, 4, 5 and 9 give 2025123459.
  clock_->local_now = {2025, 1, 2, 3, 4, 5};
  random_->Push(0.1);  // number 9
  PushKey(SDLK_F9, SDL_SCANCODE_F9, true);
  PushKey(SDLK_F9, SDL_SCANCODE_F9, false);
  // Dispatches without a full pass: a tick and a repaint would change the surface, which is
  // compared with the saved picture below.
  ui_->DispatchEvents();
  PushKey(SDLK_d, SDL_SCANCODE_D, false);

  const std::filesystem::path file = folder_.path() / "Pic" /
                                     "20251234"
                                     "59.bmp";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
  platform::Image shot, screen;
  ASSERT_TRUE(platform::DecodeImage(bytes, shot));
  ASSERT_TRUE(display_.gfx->ReadPixels(surface_, screen));
  ASSERT_EQ(shot.width, 720);
  ASSERT_EQ(shot.height, 448);
  // The saved picture is the game screen as drawn: the hero in the middle, the scrolled cells.
  EXPECT_EQ(shot.At(360, 240), kHero);
  int differing = 0;
  // Every seventh pixel each way gives 64 rows of 103 samples, and the step doesn't divide the
  // cell size, so samples fall on varying places in the cells.
  for (int y = 0; y < 448; y += 7)
    for (int x = 0; x < 720; x += 7) {
      platform::Color a = shot.At(x, y), b = screen.At(x, y);
      // Levels the alpha so that only the visible colours are compared.
      a.a = b.a = 255;
      if (!(a == b)) ++differing;
    }
  EXPECT_EQ(differing, 0);
  ASSERT_FALSE(ui_->ModalHistory().empty());
  EXPECT_EQ(ui_->ModalHistory().back().request.text,
            "截图文件名：2025123459.bmp\r\r截图已经被成功保存到游戏目录中的 Pic 文件夹！");

  // Kept beside the build for a look.
  if (const char* bin = std::getenv("REALM_BIN_DIR")) {
    // With an error code passed in, a failed copy is ignored instead of throwing, so this extra
    // can't fail the test.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(bin) / "window-shots", ec);
    std::filesystem::copy_file(file, std::filesystem::path(bin) / "window-shots" / "movement-f9.bmp",
                               std::filesystem::copy_options::overwrite_existing, ec);
  }
}

}  // namespace
