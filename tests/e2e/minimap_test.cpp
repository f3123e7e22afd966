// The minimap and the full map with the real program and real X input: the box in the top-right
// corner of the game screen with the hero's red mark over the map's picture, which slides as a
// held walking key moves him; the toggle and the system panel's option tuck it away and bring it
// back; for a player who completed the game, "全地图查看" opens the full map, a real drag moves
// it, a right-click recentres it and a click on the black area gives the game back. Judged by
// the picture the X server holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>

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
using testsupport::ChangedShare;
using testsupport::kGameScreen;
using testsupport::PanelShown;
using testsupport::PlayedGame;
using testsupport::WaitUntil;

// The minimap box where the game screen shows it, and where it is tucked (mostly above the
// screen's top edge, only its toggle peeking out).
constexpr int kBoxSize = 100;
constexpr Point kBoxShown{kGameScreen.left + 614, kGameScreen.top + 8};
constexpr Point kBoxTucked{kGameScreen.left + 699, kGameScreen.top - 77};
// Inside the box: the hero's mark, and the toggle (Image1).
constexpr Point kMark{50, 50};
constexpr Rect kToggle{0, 83, 15, 98};
// The full map's box on the backdrop, and the x of its vertical crosshair line.
constexpr Rect kMapBox{248, 120, 248 + 333, 120 + 333};
constexpr int kCrosshairX = 248 + 168;

bool Red(Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool Yellow(Color c) { return c.r > 200 && c.g > 200 && c.b < 60; }

Point Add(Point a, Point b) { return Point{a.x + b.x, a.y + b.y}; }
Rect Offset(Rect r, Point by) { return Rect{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

Image Shot(PlayedGame& game) {
  Image screen;
  EXPECT_TRUE(game.Screen(screen));
  return screen;
}

bool MarkAt(const Image& screen, Point box) {
  const Point mark = Add(box, kMark);
  return Red(screen.At(mark.x, mark.y));
}

// Share of the picture's pixels of `area` of `before` found again in `after` moved by `by`:
// black (no map there) and the crosshair do not count, nor does an area with too little picture.
double SameMoved(const Image& before, const Image& after, Rect area, Point by) {
  size_t same = 0, all = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const int mx = x + by.x, my = y + by.y;
      const Color c = before.At(x, y);
      if (mx < 0 || my < 0 || mx >= after.width || my >= after.height || c == Color{0, 0, 0, 255} || Yellow(c))
        continue;
      ++all;
      same += c == after.At(mx, my);
    }
  return all * 4 >= static_cast<size_t>(area.Width() * area.Height())
             ? static_cast<double>(same) / static_cast<double>(all)
             : 0;
}

// How far the minimap's picture slid between two screens: the whole-cell shift (5 pixels a
// cell) under which the most of the box's picture is found again, nearer shifts first so that
// a plain picture gives no shift at all; nullopt when none fits.
std::optional<Point> MinimapShift(const Image& before, const Image& after) {
  // The box's inside, clear of its edge, the mark and the toggle.
  const auto usable = [](int x, int y) {
    const bool mark = x >= kMark.x - 4 && x < kMark.x + 6 && y >= kMark.y - 4 && y < kMark.y + 6;
    return x >= 2 && y >= 2 && x < kBoxSize - 2 && y < kToggle.top - 2 && !mark;
  };
  std::optional<Point> best;
  double best_share = 0.95;
  for (int reach = 0; reach <= 40; reach += 5)
    for (int dy = -reach; dy <= reach; dy += 5)
      for (int dx = -reach; dx <= reach; dx += 5) {
        if (std::max(std::abs(dx), std::abs(dy)) != reach) continue;
        size_t same = 0, all = 0;
        for (int y = 0; y < kBoxSize; ++y)
          for (int x = 0; x < kBoxSize; ++x) {
            if (!usable(x, y) || !usable(x + dx, y + dy)) continue;
            const Color c = before.At(kBoxShown.x + x, kBoxShown.y + y);
            if (c == platform::kBlack) continue;
            ++all;
            same += c == after.At(kBoxShown.x + x + dx, kBoxShown.y + y + dy);
          }
        const double share = all >= 1000 ? static_cast<double>(same) / static_cast<double>(all) : 0;
        if (share > best_share) {
          best_share = share;
          best = Point{dx, dy};
        }
      }
  return best;
}

TEST(Minimap, BoxFollowsAHeldWalkMovesWithToggleAndOptionAndTheFullMapDragsRecentresAndReturns) {
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-minimap");
  const fs::path folder = root / "game";
  std::string why;
  ASSERT_TRUE(testsupport::CopyDemoWorld(folder, &why)) << why;
  // The character has completed the game once: only then does the full map open.
  ASSERT_EQ(testsupport::MakeCharacter(folder, "李四", "战士"), "");
  ASSERT_EQ(testsupport::MarkGameCompleted(folder, "李四"), "");
  PlayedGame game(folder);
  if (!game.Ok()) GTEST_SKIP() << game.Problem();
  ASSERT_TRUE(testsupport::ToMainMenu(game));
  ASSERT_TRUE(testsupport::StartLastCharacter(game));

  // In play, the box stands in the corner with the hero's mark.
  ASSERT_TRUE(WaitUntil([&] { return MarkAt(Shot(game), kBoxShown); }, 20s))
      << "no minimap mark: " << game.KeepScreen("minimap-start");
  const Image start = Shot(game);

  // "d" held as a person holds it: the hero walks east, so the picture slides west under the mark.
  ASSERT_TRUE(game.Input().KeyDown("d"));
  std::this_thread::sleep_for(1200ms);
  ASSERT_TRUE(game.Input().KeyUp("d"));
  // The hero has stopped once the box's picture stays as it is.
  const Rect box{kBoxShown.x, kBoxShown.y, kBoxShown.x + kBoxSize, kBoxShown.y + kBoxSize};
  Image walked = Shot(game);
  std::this_thread::sleep_for(800ms);
  ASSERT_TRUE(WaitUntil(
      [&] {
        const Image before = walked;
        walked = Shot(game);
        return ChangedShare(walked, before, box) == 0;
      },
      20s, 800ms));
  EXPECT_TRUE(MarkAt(walked, kBoxShown));
  const std::optional<Point> shift = MinimapShift(start, walked);
  ASSERT_TRUE(shift.has_value()) << "the minimap's picture is not the same picture moved: "
                                 << testsupport::KeepImage(start, "minimap-start") << " "
                                 << testsupport::KeepImage(walked, "minimap-walked");
  EXPECT_LT(shift->x, 0) << "the picture did not slide west: " << testsupport::KeepImage(start, "minimap-start") << " "
                         << testsupport::KeepImage(walked, "minimap-walked");
  EXPECT_EQ(shift->y, 0);

  // The toggle tucks the box away, only the toggle left peeking out; a click there brings it back.
  const Image toggle = testsupport::Crop(walked, Offset(kToggle, kBoxShown));
  const auto toggle_at = [&](const Image& screen, Point box) {
    return ChangedShare(testsupport::Crop(screen, Offset(kToggle, box)), toggle,
                        Rect{0, 0, toggle.width, toggle.height}) < 0.05;
  };
  const auto tucked = [&] {
    const Image s = Shot(game);
    return !MarkAt(s, kBoxShown) && toggle_at(s, kBoxTucked);
  };
  const auto shown = [&] {
    const Image s = Shot(game);
    return MarkAt(s, kBoxShown) && toggle_at(s, kBoxShown);
  };
  ASSERT_TRUE(game.Click(Add(kBoxShown, Point{7, 90})));
  EXPECT_TRUE(WaitUntil(tucked, 10s)) << "Image1 did not tuck the box: " << game.KeepScreen("minimap-tucked");
  ASSERT_TRUE(game.Click(Add(kBoxTucked, Point{7, 90})));
  EXPECT_TRUE(WaitUntil(shown, 10s)) << "Image1 did not bring it back: " << game.KeepScreen("minimap-back");

  // The system panel's option does the same, after the panel is closed with "继续游戏".
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on ? "option on" : "option off");
    ASSERT_TRUE(game.ClickControl("SysB1"));
    ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psys1") > 0.5; }, 20s)) << "no system panel";
    ASSERT_TRUE(game.ClickControl("LlistMinMap"));
    ASSERT_TRUE(game.ClickControl("Label2"));
    ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psys1") < 0.3; }, 20s));
    EXPECT_TRUE(WaitUntil(on ? std::function<bool()>(shown) : std::function<bool()>(tucked), 10s))
        << game.KeepScreen(on ? "minimap-option-on" : "minimap-option-off");
  }

  // "全地图查看" above the game screen opens the full map centred on the hero, with the crosshair.
  ASSERT_TRUE(game.ClickControl("L_MaxMap"));
  Image centred, before;
  ASSERT_TRUE(WaitUntil(
      [&] {
        before = centred;
        return game.Screen(centred) && Yellow(centred.At(kCrosshairX, kMapBox.top + 40)) &&
               centred.pixels == before.pixels;
      },
      20s, 400ms))
      << "no still full map: " << testsupport::WhereChanged(before, centred) << " "
      << testsupport::KeepImage(before, "fullmap-before") << " " << testsupport::KeepImage(centred, "fullmap-open");
  ASSERT_GT(ChangedShare(centred, walked, kMapBox), 0.5) << "the full map is not in front";

  // A left-drag with the real button: the map follows the pointer, and the crosshair goes.
  testsupport::XInput& input = game.Input();
  const Point grab{410, 282};
  ASSERT_TRUE(input.MoveTo(grab.x, grab.y));
  std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(input.ButtonDown(1));
  for (int step = 1; step <= 6; ++step) {
    std::this_thread::sleep_for(60ms);
    ASSERT_TRUE(input.MoveTo(grab.x + 10 * step, grab.y + 5 * step));
  }
  std::this_thread::sleep_for(100ms);
  ASSERT_TRUE(input.ButtonUp(1));
  Image dragged;
  ASSERT_TRUE(game.WaitStill(10s, &dragged));
  EXPECT_FALSE(Yellow(dragged.At(kCrosshairX, kMapBox.top + 40))) << "the drag keeps the crosshair";
  // The part of the map that stays inside the box after the move is the same picture, 60 right
  // and 30 down.
  const Rect inner{kMapBox.left + 20, kMapBox.top + 20, kMapBox.right - 80, kMapBox.bottom - 50};
  EXPECT_GT(SameMoved(centred, dragged, inner, Point{60, 30}), 0.9) << game.KeepScreen("fullmap-dragged");
  EXPECT_GT(ChangedShare(centred, dragged, kMapBox), 0.1) << "the map did not move";

  // A right-click puts it back where it opened.
  ASSERT_TRUE(game.Click(Point{470, 312}, 3));
  Image recentred;
  ASSERT_TRUE(
      WaitUntil([&] { return game.WaitStill(2s, &recentred) && ChangedShare(centred, recentred, kMapBox) == 0; }, 10s))
      << "a right-click did not recentre the map: " << ChangedShare(centred, recentred, kMapBox) << " "
      << testsupport::KeepImage(centred, "fullmap-centred") << " "
      << testsupport::KeepImage(recentred, "fullmap-recentred");

  // A click on the black area beside the box: the game screen is in front again and runs.
  ASSERT_TRUE(game.Click(Point{12, 300}));
  EXPECT_TRUE(WaitUntil(
      [&] { return ChangedShare(Shot(game), centred, kMapBox) > 0.5 && testsupport::GameRunning(game); }, 20s))
      << "the game did not come back: " << game.KeepScreen("fullmap-returned");
  EXPECT_TRUE(MarkAt(Shot(game), kBoxShown));
  EXPECT_TRUE(game.Running());
  game.Stop();
  fs::remove_all(root);
}

}  // namespace
