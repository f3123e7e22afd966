// The main menu, the difficulty panel and the inventory of a started game in a real SDL
// window under Xvfb: realm-scenario --window plays the player's steps, and the screenshots
// show what the player sees.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/gfx_image.h"
#include "platform/paths.h"
#include "world_builder.h"

namespace {

namespace fs = std::filesystem;

fs::path Bin(const char* name) {
  const char* dir = std::getenv("REALM_BIN_DIR");
  return fs::path(dir ? dir : ".") / name;
}

std::string ReadFile(const fs::path& p) {
  std::string text;
  platform::ReadWholeFile(p, text);
  return text;
}

constexpr const char* kFlow = R"(# Title screens, main menu, a new warrior, the difficulty panel, a game with the inventory open.
turns 5
screenshot title.bmp
key Enter
turns 5
key Enter
until visible IdList 2000
type ID 张三
choose Cb 战士
click Command1
choose IdList 张三      战士 等级：1   普通
turns 5
screenshot menu.bmp
click Command2
until visible PLevel
turns 5
screenshot level.bmp
click I_Nm
keydown Enter
turns 10
keyup Enter
key I
until visible Psys2
click Iitem(5)
turns 10
screenshot inventory.bmp
dump state.json
quit
)";

// Share of pixels that are neither black nor the same as the first pixel.
double ColouredShare(const platform::Image& image) {
  if (image.pixels.empty()) return 0;
  size_t coloured = 0;
  for (const platform::Color& c : image.pixels) {
    if ((c.r | c.g | c.b) != 0 && !(c == image.pixels.front())) ++coloured;
  }
  return static_cast<double>(coloured) / static_cast<double>(image.pixels.size());
}

TEST(MenuFlowWindow, MenuDifficultyAndInventoryInARealWindow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const fs::path root = fs::temp_directory_path() / ("realm-menu-flow-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "out");
  ASSERT_TRUE(worldgen::BuildFixtureWorld(root / "game"));
  std::ofstream(root / "flow.txt", std::ios::binary) << kFlow;

  const std::string cmd = Bin("realm-scenario").string() + " --window --out '" + (root / "out").string() + "' '" +
                          (root / "game").string() + "' '" + (root / "flow.txt").string() + "' > '" +
                          (root / "log.txt").string() + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << ReadFile(root / "log.txt");

  // Kept for a look: the test prints where.
  const fs::path keep = fs::temp_directory_path() / "realm-menu-flow-shots";
  fs::create_directories(keep);
  for (const char* shot : {"title.bmp", "menu.bmp", "level.bmp", "inventory.bmp"}) {
    platform::Image image;
    ASSERT_TRUE(platform::DecodeImage(ReadFile(root / "out" / shot), image)) << shot;
    EXPECT_EQ(image.width, 800) << shot;
    EXPECT_EQ(image.height, 600) << shot;
    EXPECT_GT(ColouredShare(image), 0.02) << shot << " shows next to nothing";
    fs::copy_file(root / "out" / shot, keep / shot, fs::copy_options::overwrite_existing);
  }
  const std::string state = ReadFile(root / "out/state.json");
  EXPECT_NE(state.find("\"Psys2\""), std::string::npos) << "the inventory is open";
  EXPECT_NE(state.find("\"ID\": \"张三\""), std::string::npos);
  std::printf("screenshots: %s\n", keep.string().c_str());
  fs::remove_all(root);
}

}  // namespace
