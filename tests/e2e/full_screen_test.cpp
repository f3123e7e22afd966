// Full screen in the real program, on a screen larger than the window and under a window
// manager: F11 shows the picture over the whole screen, as large as it fits with its aspect
// kept; a click lands on the control under it; F11 gives the window back, Alt+Enter takes the
// full screen again, and the next start comes up in it (kept in Display.cfg). Without a window
// manager F11 covers the screen just as well and gives the window back. Judged by the picture
// the X server holds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "support/completed_game.h"
#include "support/played_game.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Color;
using platform::Image;
using platform::Point;
using platform::Rect;
using testsupport::ControlRect;
using testsupport::PlayedGame;
using testsupport::Share;
using testsupport::WaitUntil;

// A 5:4 screen: the 4:3 picture fills its width, 1.6 times, with bars above and below.
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;
constexpr double kScale = 1.6;
constexpr int kBar = (kScreenHeight - 960) / 2;

const testsupport::PlayedGameSetup kSetup{{}, kScreenWidth, kScreenHeight, true};

// The middle of where window pixel `p` is shown on the full screen.
Point OnFullScreen(Point p) {
  return Point{static_cast<int>((p.x + 0.5) * kScale), kBar + static_cast<int>((p.y + 0.5) * kScale)};
}
Rect OnFullScreen(Rect r) {
  return Rect{static_cast<int>(std::lround(r.left * kScale)), kBar + static_cast<int>(std::lround(r.top * kScale)),
              static_cast<int>(std::lround(r.right * kScale)), kBar + static_cast<int>(std::lround(r.bottom * kScale))};
}
Point Middle(Rect r) { return Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

bool Blue(Color c) { return c.r < 40 && c.g < 40 && c.b > 200; }
bool NotBlack(Color c) { return c.r || c.g || c.b; }

// The box around the pixels of `image` for which `test` holds; empty when none.
Rect BoxOf(const Image& image, const std::function<bool(Color)>& test) {
  Rect box{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (test(image.At(x, y)))
        box =
            Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
  return box.Empty() ? Rect{} : box;
}

bool FullScreen(PlayedGame& game) {
  const Rect w = game.WindowOnScreen();
  return w.left == 0 && w.top == 0 && w.Width() == kScreenWidth && w.Height() == kScreenHeight;
}
bool Windowed(PlayedGame& game) {
  const Rect w = game.WindowOnScreen();
  return w.Width() == 800 && w.Height() == 600;
}
std::string Remembered(const fs::path& folder) { return testsupport::ReadText(folder / "Display.cfg"); }

double PanelShownOnFullScreen(PlayedGame& game, std::string_view name) {
  Image screen;
  return game.ServerScreen(screen) ? Share(screen, OnFullScreen(ControlRect(name)), testsupport::IsPanelFace) : 0;
}

TEST(FullScreen, F11ScalesThePictureWithItsAspectMapsClicksReturnsAndIsKeptForTheNextStart) {
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-full-screen");
  const fs::path folder = root / "game";
  std::string why;
  ASSERT_TRUE(testsupport::CopyDemoWorld(folder, &why)) << why;
  // A completed game shows "全地图查看" above the game screen: a blue mark to measure by.
  ASSERT_EQ(testsupport::MakeCharacter(folder, "李四", "战士"), "");
  ASSERT_EQ(testsupport::MarkGameCompleted(folder, "李四"), "");
  auto game = std::make_unique<PlayedGame>(folder, kSetup);
  if (!game->Ok()) GTEST_SKIP() << game->Problem();
  ASSERT_TRUE(testsupport::ToMainMenu(*game));
  ASSERT_TRUE(testsupport::StartLastCharacter(*game));
  ASSERT_TRUE(Windowed(*game));
  Image window;
  ASSERT_TRUE(WaitUntil([&] { return game->Screen(window) && !BoxOf(window, Blue).Empty(); }, 20s))
      << game->KeepScreen("full-windowed");
  const Rect button = BoxOf(window, Blue);

  // F11: the window covers the screen and the picture is scaled 1.6 times, black bars above
  // and below.
  ASSERT_TRUE(game->Tap("F11"));
  ASSERT_TRUE(WaitUntil([&] { return FullScreen(*game); }, 20s)) << "F11 left the window as it was";
  EXPECT_TRUE(WaitUntil([&] { return Remembered(folder).rfind('1', 0) == 0; }, 10s))
      << "Display.cfg: " << Remembered(folder);
  Image full;
  const Rect expected = OnFullScreen(button);
  Rect shown;
  EXPECT_TRUE(WaitUntil(
      [&] {
        if (!game->ServerScreen(full)) return false;
        shown = BoxOf(full, Blue);
        return std::abs(shown.left - expected.left) <= 2 && std::abs(shown.right - expected.right) <= 2 &&
               std::abs(shown.top - expected.top) <= 2 && std::abs(shown.bottom - expected.bottom) <= 2;
      },
      20s))
      << "全地图查看 at " << shown.left << "," << shown.top << "-" << shown.right << "," << shown.bottom << " not at "
      << expected.left << "," << expected.top << "-" << expected.right << "," << expected.bottom << ": "
      << game->KeepScreen("full-scaled");
  EXPECT_EQ(Share(full, Rect{0, 0, kScreenWidth, kBar}, NotBlack), 0) << "the bar above";
  EXPECT_EQ(Share(full, Rect{0, kScreenHeight - kBar, kScreenWidth, kScreenHeight}, NotBlack), 0) << "the bar below";
  EXPECT_GT(Share(full, OnFullScreen(testsupport::kGameScreen), NotBlack), 0.5) << "the game screen, scaled";

  // A click where the system button is shown opens the system panel; "继续游戏" closes it.
  ASSERT_TRUE(game->ClickOnScreen(OnFullScreen(Middle(ControlRect("SysB1")))));
  EXPECT_TRUE(WaitUntil([&] { return PanelShownOnFullScreen(*game, "Psys1") > 0.5; }, 20s))
      << "the click missed the system button: " << game->KeepScreen("full-sys");
  ASSERT_TRUE(game->ClickOnScreen(OnFullScreen(Middle(ControlRect("Label2")))));
  EXPECT_TRUE(WaitUntil([&] { return PanelShownOnFullScreen(*game, "Psys1") < 0.3; }, 20s)) << "继续游戏 missed";

  // F11 again: the window as it was, its picture at its own size.
  ASSERT_TRUE(game->Tap("F11"));
  ASSERT_TRUE(WaitUntil([&] { return Windowed(*game); }, 20s)) << "F11 kept the full screen";
  EXPECT_TRUE(WaitUntil([&] { return Remembered(folder).rfind('0', 0) == 0; }, 10s))
      << "Display.cfg: " << Remembered(folder);
  EXPECT_TRUE(WaitUntil([&] { return game->Screen(window) && BoxOf(window, Blue) == button; }, 20s))
      << game->KeepScreen("full-back");

  // Alt+Enter takes the full screen again; the next start comes up in it, its first title
  // already scaled.
  ASSERT_TRUE(game->Tap("alt+Return"));
  ASSERT_TRUE(WaitUntil([&] { return FullScreen(*game); }, 20s)) << "Alt+Enter left the window as it was";
  ASSERT_TRUE(WaitUntil([&] { return Remembered(folder).rfind('1', 0) == 0; }, 10s))
      << "Display.cfg: " << Remembered(folder);
  EXPECT_TRUE(game->Running());
  game.reset();

  game = std::make_unique<PlayedGame>(folder, kSetup);
  ASSERT_TRUE(game->Ok()) << game->Problem();
  EXPECT_TRUE(WaitUntil(
      [&] {
        return FullScreen(*game) && game->ServerScreen(full) &&
               Share(full, OnFullScreen(testsupport::kGameScreen),
                     [](Color c) { return c.r > 240 && c.g > 240 && c.b > 240; }) > 0.5;
      },
      120s))
      << "the next start is not in full screen: " << game->KeepScreen("full-restart") << "; log: " << game->Log();
  game.reset();
  fs::remove_all(root);
}

// Without a window manager nobody resizes the window for the full screen: the game itself must
// cover the screen with it, the picture scaled as under a manager and nothing cut off, and give
// the window back, at its own size, on the second F11.
TEST(FullScreen, WithoutAWindowManagerF11CoversTheScreenUnclippedAndGivesTheWindowBack) {
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-full-screen-bare");
  const fs::path folder = root / "game";
  std::string why;
  ASSERT_TRUE(testsupport::CopyDemoWorld(folder, &why)) << why;
  ASSERT_EQ(testsupport::MakeCharacter(folder, "李四", "战士"), "");
  ASSERT_EQ(testsupport::MarkGameCompleted(folder, "李四"), "");
  PlayedGame game(folder, testsupport::PlayedGameSetup{{}, kScreenWidth, kScreenHeight, false});
  if (!game.Ok()) GTEST_SKIP() << game.Problem();
  ASSERT_TRUE(testsupport::ToMainMenu(game));
  ASSERT_TRUE(testsupport::StartLastCharacter(game));
  ASSERT_TRUE(Windowed(game));
  const Rect placed = game.WindowOnScreen();
  Image window;
  ASSERT_TRUE(WaitUntil([&] { return game.Screen(window) && !BoxOf(window, Blue).Empty(); }, 20s))
      << game.KeepScreen("bare-windowed");
  const Rect button = BoxOf(window, Blue);

  ASSERT_TRUE(game.Tap("F11"));
  ASSERT_TRUE(WaitUntil([&] { return FullScreen(game); }, 20s))
      << "F11 left the window as it was: " << game.KeepScreen("bare-f11");
  Image full;
  const Rect expected = OnFullScreen(button);
  Rect shown;
  EXPECT_TRUE(WaitUntil(
      [&] {
        if (!game.ServerScreen(full)) return false;
        shown = BoxOf(full, Blue);
        return std::abs(shown.left - expected.left) <= 2 && std::abs(shown.right - expected.right) <= 2 &&
               std::abs(shown.top - expected.top) <= 2 && std::abs(shown.bottom - expected.bottom) <= 2;
      },
      20s))
      << "全地图查看 at " << shown.left << "," << shown.top << "-" << shown.right << "," << shown.bottom << " not at "
      << expected.left << "," << expected.top << "-" << expected.right << "," << expected.bottom << ": "
      << game.KeepScreen("bare-scaled");
  // The whole game screen is shown, scaled: its bottom bar too, not cut off at the old size.
  EXPECT_GT(Share(full, OnFullScreen(ControlRect("PBkDown1")), NotBlack), 0.5) << game.KeepScreen("bare-clipped");
  EXPECT_EQ(Share(full, Rect{0, 0, kScreenWidth, kBar}, NotBlack), 0) << "the bar above";

  ASSERT_TRUE(game.Tap("F11"));
  EXPECT_TRUE(WaitUntil([&] { return game.WindowOnScreen() == placed; }, 20s))
      << "F11 kept the full screen: " << game.KeepScreen("bare-back");
  EXPECT_TRUE(WaitUntil([&] { return game.Screen(window) && BoxOf(window, Blue) == button; }, 20s))
      << game.KeepScreen("bare-back-picture");
  EXPECT_TRUE(game.Running());
  game.Stop();
  fs::remove_all(root);
}

}  // namespace
