// The demo world as a player first sees it, in a real SDL window under Xvfb: the titles, the
// main menu, the difficulty panel, the start village, the fields reached on foot through the
// village's southern gate, and a cave reached through the game-master panel. The pictures are kept for a look (the test
// prints where) and checked for what must be on them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/gfx_image.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::BuiltProgram;
using testsupport::Quoted;
using testsupport::ReadText;

// Share of the pixels of the 720 x 448 game screen at (left, top) that are grass green.
double GreenShare(const platform::Image& image, int left = 39, int top = 76) {
  size_t green = 0, all = 0;
  for (int y = top; y < top + 448 && y < image.height; ++y) {
    for (int x = left; x < left + 720 && x < image.width; ++x) {
      const platform::Color& c = image.pixels[static_cast<size_t>(y * image.width + x)];
      green += c.g > c.r + 20 && c.g > c.b + 20;
      ++all;
    }
  }
  return all ? static_cast<double>(green) / static_cast<double>(all) : 0;
}

TEST(WorldTourWindow, TitlesMenuVillageFieldsAndCaveOfTheDemoWorld) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const fs::path root = testsupport::FreshTempFolder("realm-world-tour");
  fs::create_directories(root / "out");

  ASSERT_EQ(testsupport::RunLogged(Quoted(BuiltProgram("worldgen")) + " build " + Quoted(root / "game") + " --world " +
                                       Quoted(testsupport::SourcePath("world")),
                                   root / "world.txt"),
            0)
      << ReadText(root / "world.txt");
  ASSERT_EQ(testsupport::RunLogged(Quoted(BuiltProgram("realm-scenario")) + " --window --out " + Quoted(root / "out") +
                                       " " + Quoted(root / "game") + " " +
                                       Quoted(testsupport::SourcePath("tests/window/scenarios/world_tour.txt")),
                                   root / "log.txt"),
            0)
      << ReadText(root / "log.txt");

  const fs::path keep = fs::temp_directory_path() / "realm-world-tour-shots";
  fs::create_directories(keep);
  enum class Ground { Any, Grass, NoGrass };
  struct Shot {
    const char* file;
    Ground ground;  // the fields are grass; the village plaza is brick, the cave rock
  };
  for (const Shot& shot :
       {Shot{"title.bmp", Ground::Any}, Shot{"menu.bmp", Ground::Any}, Shot{"level.bmp", Ground::Any},
        Shot{"town.bmp", Ground::NoGrass}, Shot{"field_edge.bmp", Ground::Grass}, Shot{"field.bmp", Ground::Grass},
        Shot{"cave.bmp", Ground::NoGrass}}) {
    platform::Image image;
    ASSERT_TRUE(platform::DecodeImage(ReadText(root / "out" / shot.file), image)) << shot.file;
    EXPECT_EQ(image.width, 800) << shot.file;
    EXPECT_EQ(image.height, 600) << shot.file;
    EXPECT_GT(testsupport::ColouredShare(image), 0.05) << shot.file << " shows next to nothing";
    if (shot.ground == Ground::Grass) {
      EXPECT_GT(GreenShare(image), 0.5) << shot.file << " is not the fields";
    }
    if (shot.ground == Ground::NoGrass) {
      EXPECT_LT(GreenShare(image), 0.2) << shot.file << " shows grass";
    }
    fs::copy_file(root / "out" / shot.file, keep / shot.file, fs::copy_options::overwrite_existing);
  }
  const std::string field = ReadText(root / "out/field.json");
  EXPECT_NE(field.find("\"MainMap\": 1,"), std::string::npos) << field.substr(0, 400);
  EXPECT_NE(field.find("\"SubMap\": 2,"), std::string::npos) << "through the gate into the fields";
  const std::string cave = ReadText(root / "out/cave.json");
  EXPECT_NE(cave.find("\"MainMap\": 8,"), std::string::npos) << cave.substr(0, 400);
  EXPECT_NE(cave.find("\"CheatAccount\": true"), std::string::npos);

  // The F9 picture is the game screen alone, in the fields.
  std::vector<fs::path> pictures;
  for (const auto& entry : fs::directory_iterator(root / "game" / "Pic")) pictures.push_back(entry.path());
  ASSERT_EQ(pictures.size(), 1u);
  platform::Image f9;
  ASSERT_TRUE(platform::DecodeImage(ReadText(pictures[0]), f9));
  EXPECT_EQ(f9.width, 720);
  EXPECT_EQ(f9.height, 448);
  EXPECT_GT(GreenShare(f9, 0, 0), 0.5) << "the F9 picture is not the fields";
  fs::copy_file(pictures[0], keep / "f9.bmp", fs::copy_options::overwrite_existing);
  std::printf("screenshots: %s\n", keep.string().c_str());
}

}  // namespace
