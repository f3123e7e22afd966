// A new player's first minutes with the real program: the two titles passed with short taps,
// a character made in the main menu and started, a walk, the system panel opened with P and
// closed again, a picture taken with F9, the game saved. Real X input on a private X server;
// what counts is the picture the server holds and the files the game writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/gfx_image.h"
#include "platform/paths.h"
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
using testsupport::kGameScreen;
using testsupport::PanelShown;
using testsupport::PlayedGame;
using testsupport::Share;
using testsupport::TitleShown;
using testsupport::WaitUntil;

// The newest picture in the folder's "Pic" folder (found as the game finds it), empty when none.
fs::path NewestPicture(const fs::path& folder) {
  fs::path newest;
  fs::file_time_type when{};
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(platform::ResolveGamePath(folder, "\\Pic"), ec)) {
    if (newest.empty() || f.last_write_time() > when) {
      newest = f.path();
      when = f.last_write_time();
    }
  }
  return newest;
}

bool LoadPicture(const fs::path& file, Image& out) {
  std::string bytes;
  return platform::ReadWholeFile(file, bytes) && platform::DecodeImage(bytes, out);
}

TEST(FirstSession, TitlesTappedCharacterMadeAndWalkedPanelShownPictureTakenGameSaved) {
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-first");
  const fs::path folder = root / "game";
  std::string why;
  ASSERT_TRUE(testsupport::CopyDemoWorld(folder, &why)) << why;
  PlayedGame game(folder);
  if (!game.Ok()) GTEST_SKIP() << game.Problem();

  // The first title fades in and waits. Two quick taps: the second lands while the first
  // title fades out, and still passes the second title.
  ASSERT_TRUE(WaitUntil([&] { return TitleShown(game); }, 120s)) << "no title; log: " << game.Log();
  ASSERT_TRUE(game.Tap("Return"));
  std::this_thread::sleep_for(150ms);
  ASSERT_TRUE(game.Tap("Return"));
  ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "MainMeun") > 0.4; }, 120s))
      << "no main menu; log: " << game.Log();

  // A warrior named in the name box, the class picked with the arrow key, registered.
  ASSERT_TRUE(game.ClickControl("ID"));
  ASSERT_TRUE(game.Type("ab"));
  ASSERT_TRUE(game.ClickControlAt("Cb", Point{10, 10}));
  ASSERT_TRUE(game.Tap("Down"));
  ASSERT_TRUE(game.ClickControl("Command1"));
  ASSERT_TRUE(WaitUntil([&] { return testsupport::ReadSavedPosition(folder, "ab").has_value(); }, 30s))
      << "no save for the new character: " << game.KeepScreen("first-create");
  const Point start = *testsupport::ReadSavedPosition(folder, "ab");

  // Chosen in the list, continued, the normal difficulty, the opening story passed with a tap.
  ASSERT_TRUE(testsupport::StartLastCharacter(game));

  // A walk to the right: the button held on the ground three cells east of the hero.
  ASSERT_TRUE(game.Click(Point{testsupport::kHeroOnScreen.x + 3 * 48, testsupport::kHeroOnScreen.y}, 1, 1500ms));
  std::this_thread::sleep_for(1s);

  // P pauses and shows the system panel; "继续游戏" hides it again.
  ASSERT_LT(PanelShown(game, "Psys1"), 0.3);
  ASSERT_TRUE(game.Tap("p"));
  ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psys1") > 0.5; }, 20s)) << "P showed no system panel";

  // F9 while paused: the picture is the frozen game screen; after its message box is gone the
  // screen shows that same picture wherever no panel covers it.
  ASSERT_TRUE(game.Tap("F9"));
  ASSERT_TRUE(WaitUntil([&] { return !NewestPicture(folder).empty(); }, 20s)) << "F9 wrote no picture";
  ASSERT_TRUE(game.WaitStill(20s));
  ASSERT_TRUE(game.Tap("Return"));
  Image screen;
  ASSERT_TRUE(WaitUntil([&] { return game.WaitStill(2s, &screen) && PanelShown(game, "Psys1") > 0.5; }, 20s));
  Image picture;
  ASSERT_TRUE(LoadPicture(NewestPicture(folder), picture));
  ASSERT_EQ(picture.width, 720);
  ASSERT_EQ(picture.height, 448);
  const Rect covered[] = {ControlRect("Psys1"),   ControlRect("PBkDown1"), ControlRect("PbkUp"),
                          ControlRect("PbkLeft"), ControlRect("PbkRight"), ControlRect("PbkDown2")};
  // The minimap box sits where the player's options put it: the only other difference allowed
  // is one area no larger than that box.
  Rect differ{picture.width, picture.height, 0, 0};
  size_t compared = 0, equal = 0;
  for (int y = 0; y < picture.height; ++y)
    for (int x = 0; x < picture.width; ++x) {
      const int sx = kGameScreen.left + x, sy = kGameScreen.top + y;
      bool hidden = false;
      for (const Rect& r : covered) hidden = hidden || r.Contains(sx, sy);
      if (hidden) continue;
      ++compared;
      const Color a = picture.At(x, y), b = screen.At(sx, sy);
      if (a.r == b.r && a.g == b.g && a.b == b.b) {
        ++equal;
      } else {
        differ = Rect{std::min(differ.left, x), std::min(differ.top, y), std::max(differ.right, x + 1),
                      std::max(differ.bottom, y + 1)};
      }
    }
  EXPECT_GT(compared, 720u * 448u / 2);
  const Rect box = ControlRect("Pminimap");
  if (equal != compared) {
    EXPECT_LE(differ.Width(), box.Width()) << game.KeepScreen("first-f9");
    EXPECT_LE(differ.Height(), box.Height());
  }

  ASSERT_TRUE(game.ClickControl("Label2"));
  ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psys1") < 0.3; }, 20s)) << "继续游戏 left the panel shown";

  // "游戏存档" saves: the save holds where the walk ended.
  ASSERT_TRUE(game.Tap("p"));
  ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psys1") > 0.5; }, 20s));
  ASSERT_TRUE(game.ClickControl("Label4"));
  ASSERT_TRUE(WaitUntil(
      [&] {
        auto at = testsupport::ReadSavedPosition(folder, "ab");
        return at && at->x > start.x;
      },
      20s))
      << "the save does not hold the walk";
  EXPECT_TRUE(game.Running());
  game.Stop();
  fs::remove_all(root);
}

}  // namespace
