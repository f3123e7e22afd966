// The minimap box and the full map of the demo world in a real SDL window under Xvfb, driven by
// realm-scenario: the box with the hero's red mark follows him, the toggle and the option move
// it; after a completed game the full map opens, drags, recentres and gives the game back.
// The pictures are kept for a look (the test prints where).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/gfx_image.h"
#include "support/completed_game.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::BuiltProgram;
using testsupport::Quoted;
using testsupport::ReadText;

// Where the mark sits: Form1 (39, 76) + the shown box (614, 8) + the mark (50, 50).
constexpr int kMarkX = 39 + 614 + 50, kMarkY = 76 + 8 + 50;
// The full-map box on the backdrop, and its vertical crosshair line.
constexpr int kBoxLeft = 248, kBoxTop = 120, kBoxSize = 333, kCrosshairX = 248 + 168;

platform::Image Shot(const fs::path& file) {
  platform::Image image;
  EXPECT_TRUE(platform::DecodeImage(ReadText(file), image)) << file;
  return image;
}

platform::Color At(const platform::Image& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {};
  return image.pixels[static_cast<size_t>(y * image.width + x)];
}

bool Red(platform::Color c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool Yellow(platform::Color c) { return c.r > 200 && c.g > 200 && c.b < 60; }

// How many pixels of a square differ between two pictures.
int Differences(const platform::Image& a, const platform::Image& b, int left, int top, int size) {
  int n = 0;
  for (int y = top; y < top + size; ++y)
    for (int x = left; x < left + size; ++x) {
      const platform::Color p = At(a, x, y), q = At(b, x, y);
      n += p.r != q.r || p.g != q.g || p.b != q.b;
    }
  return n;
}

int RunScenarioFile(const fs::path& root, const char* scenario, const char* out) {
  return testsupport::RunLogged(
      Quoted(BuiltProgram("realm-scenario")) + " --window --out " + Quoted(root / out) + " " + Quoted(root / "game") +
          " " + Quoted(testsupport::SourcePath((std::string("tests/window/scenarios/") + scenario).c_str())),
      root / (std::string(out) + ".txt"));
}

TEST(MinimapWindow, BoxFollowsTheHeroAndTheFullMapDragsAndReturns) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const fs::path root = testsupport::FreshTempFolder("realm-minimap-window");
  ASSERT_EQ(testsupport::RunLogged(Quoted(BuiltProgram("worldgen")) + " build " + Quoted(root / "game") + " --world " +
                                       Quoted(testsupport::SourcePath("world")),
                                   root / "world.txt"),
            0)
      << ReadText(root / "world.txt");

  ASSERT_EQ(RunScenarioFile(root, "minimap_box.txt", "box"), 0) << ReadText(root / "box.txt");
  const platform::Image start = Shot(root / "box/start.bmp"), walked = Shot(root / "box/walked.bmp");
  const platform::Image tucked = Shot(root / "box/tucked.bmp"), back = Shot(root / "box/back.bmp");
  const platform::Image off = Shot(root / "box/option_off.bmp"), on = Shot(root / "box/option_on.bmp");
  EXPECT_TRUE(Red(At(start, kMarkX, kMarkY))) << "the hero's mark in the box";
  EXPECT_TRUE(Red(At(walked, kMarkX, kMarkY)));
  // Six cells to the right: the village's picture moved 30 pixels left under the mark.
  EXPECT_GT(Differences(start, walked, 39 + 614 + 5, 76 + 8 + 5, 40), 100) << "the picture did not move";
  EXPECT_FALSE(Red(At(tucked, kMarkX, kMarkY))) << "the toggle tucks the box away";
  EXPECT_TRUE(Red(At(back, kMarkX, kMarkY))) << "and brings it back";
  EXPECT_FALSE(Red(At(off, kMarkX, kMarkY))) << "the option tucks it away";
  EXPECT_TRUE(Red(At(on, kMarkX, kMarkY))) << "and shows it again";
  EXPECT_NE(ReadText(root / "box/option_off.json").find("\"Paused\": false"), std::string::npos);
  EXPECT_EQ(ReadText(root / "game/Config.cfg").substr(0, 13), "1,0,0,0,1,0,1") << "the option is kept on";

  ASSERT_EQ(testsupport::MarkGameCompleted(root / "game", "李四"), "");
  ASSERT_EQ(RunScenarioFile(root, "full_map.txt", "map"), 0) << ReadText(root / "map.txt");
  const platform::Image playing = Shot(root / "map/playing.bmp"), centred = Shot(root / "map/centred.bmp");
  const platform::Image dragged = Shot(root / "map/dragged.bmp"), recentred = Shot(root / "map/recentred.bmp");
  const platform::Image returned = Shot(root / "map/returned.bmp");
  EXPECT_GT(Differences(playing, centred, kBoxLeft, kBoxTop, kBoxSize), 20000) << "the full map is in front";
  EXPECT_TRUE(Yellow(At(centred, kCrosshairX, kBoxTop + 40))) << "the crosshair over the centred map";
  EXPECT_FALSE(Yellow(At(dragged, kCrosshairX, kBoxTop + 40))) << "the drag hides the crosshair";
  EXPECT_GT(Differences(centred, dragged, kBoxLeft, kBoxTop, kBoxSize), 5000) << "the drag moves the map";
  EXPECT_EQ(Differences(centred, recentred, kBoxLeft, kBoxTop, kBoxSize), 0) << "a right-click puts it back";
  EXPECT_GT(Differences(centred, returned, kBoxLeft, kBoxTop, kBoxSize), 20000) << "the game screen is in front again";
  EXPECT_NE(ReadText(root / "map/opened.json").find("\"Paused\": true"), std::string::npos)
      << "the full map holds the game";
  EXPECT_NE(ReadText(root / "map/returned.json").find("\"Paused\": false"), std::string::npos) << "and gives it back";

  const fs::path keep = fs::temp_directory_path() / "realm-minimap-shots";
  fs::create_directories(keep);
  for (const char* f :
       {"box/start.bmp", "box/walked.bmp", "box/tucked.bmp", "map/centred.bmp", "map/dragged.bmp", "map/returned.bmp"})
    fs::copy_file(root / f, keep / fs::path(f).filename(), fs::copy_options::overwrite_existing);
  std::printf("screenshots: %s\n", keep.string().c_str());
  fs::remove_all(root);
}

}  // namespace
