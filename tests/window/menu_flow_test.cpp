// The main menu, the difficulty panel and the inventory of a started game in a real SDL
// window under Xvfb: realm-scenario --window plays the player's steps, and the screenshots
// show what the player sees.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gfx_image.h"
#include "support/program_runs.h"
#include "world_builder.h"

namespace {

namespace fs = std::filesystem;

using testsupport::BuiltProgram;
using testsupport::ColouredShare;
using testsupport::Quoted;
using testsupport::ReadText;

// The screenshot and dump names here are the ones the test opens afterwards, and the name typed
// into ID is the one it looks for in the dump, so change them together. The waits for a control to
// become visible keep later steps from acting on a panel that isn't up yet.
constexpr const char* kFlow =
    R"(# Title screens, main menu, a new warrior, the difficulty panel, a game with the inventory open.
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

TEST(MenuFlowWindow, MenuDifficultyAndInventoryInARealWindow) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const fs::path root = testsupport::FreshTempFolder("realm-menu-flow");
  fs::create_directories(root / "out");
  ASSERT_TRUE(worldgen::BuildFixtureWorld(root / "game"));
  // The unnamed stream closes at the end of this statement, so the scenario is fully on disk
  // before the program is started.
  std::ofstream(root / "flow.txt", std::ios::binary) << kFlow;

  const std::string cmd = Quoted(BuiltProgram("realm-scenario")) + " --window --out " + Quoted(root / "out") + " " +
                          Quoted(root / "game") + " " + Quoted(root / "flow.txt");
  // On failure the program's log becomes the message; without it only an exit code would be seen.
  ASSERT_EQ(testsupport::RunLogged(cmd, root / "log.txt"), 0) << ReadText(root / "log.txt");

  // Kept for a look: the test prints where.
  const fs::path keep = fs::temp_directory_path() / "realm-menu-flow-shots";
  fs::create_directories(keep);
  for (const char* shot : {"title.bmp", "menu.bmp", "level.bmp", "inventory.bmp"}) {
    platform::Image image;
    // An ASSERT leaves the test here and skips the removal at the end, so the run's folder remains
    // for inspection. A failed EXPECT still lets it be deleted.
    ASSERT_TRUE(platform::DecodeImage(ReadText(root / "out" / shot), image)) << shot;
    EXPECT_EQ(image.width, 800) << shot;
    EXPECT_EQ(image.height, 600) << shot;
    // Guards against a blank window of the right size: 0.02 of 800 by 600 is 9,600 pixels.
    EXPECT_GT(ColouredShare(image), 0.02) << shot << " shows next to nothing";
    fs::copy_file(root / "out" / shot, keep / shot, fs::copy_options::overwrite_existing);
  }
  const std::string state = ReadText(root / "out/state.json");
  // These are plain text searches, so they depend on the dump's spacing, such as the single blank
  // after the colon.
  EXPECT_NE(state.find("\"Psys2\""), std::string::npos) << "the inventory is open";
  EXPECT_NE(state.find("\"ID\": \"张三\""), std::string::npos);
  std::printf("screenshots: %s\n", keep.string().c_str());
  fs::remove_all(root);
}

}  // namespace
