// A program folder the player cannot write (a shared install, a write-protected stick): the real
// program, run as a user without write access, continues a character, walks and opens the bag;
// saving fails and says so, and nothing in the folder changes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/gfx_image.h"
#include "support/played_game.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Image;
using platform::Point;
using testsupport::ControlRect;
using testsupport::kGameScreen;
using testsupport::PanelShown;
using testsupport::PlayedGame;
using testsupport::PlayedGameSetup;
using testsupport::WaitUntil;

// Every file of the folder with its bytes, but the program and its output, which the test puts
// there itself.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string name = fs::relative(e.path(), folder).string();
    if (name == "realmgame" || name == "realmgame.log") continue;
    files[name] = e.is_regular_file() ? testsupport::ReadText(e.path()) : std::string("<folder>");
  }
  return files;
}

// Folders readable and enterable, files readable, nothing writable, for everyone.
void MakeReadOnly(const fs::path& folder) {
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    ::chmod(e.path().c_str(), e.is_directory() ? 0555 : 0444);
  }
  ::chmod(folder.c_str(), 0555);
}

TEST(ReadOnlyFolder, PlaysWithoutWritingAndSavingSaysTheFolderCannotBeWritten) {
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-readonly");
  const fs::path folder = root / "game";
  std::string why;
  ASSERT_TRUE(testsupport::CopyDemoWorld(folder, &why)) << why;
  ASSERT_EQ(testsupport::MakeCharacter(folder, "ab", "战士"), "");
  ::chmod(root.c_str(), 0755);
  MakeReadOnly(folder);
  const auto before = Contents(folder);

  PlayedGameSetup setup;
  setup.as_nobody = true;
  PlayedGame game(folder, setup);
  if (!game.Ok()) GTEST_SKIP() << game.Problem();
  ASSERT_TRUE(testsupport::ToMainMenu(game)) << game.Log();
  ASSERT_TRUE(testsupport::StartLastCharacter(game)) << game.Log();

  // A walk three cells east scrolls the map under the hero: most of the game screen changes.
  Image start, walked;
  ASSERT_TRUE(game.Screen(start));
  ASSERT_TRUE(game.Click(Point{testsupport::kHeroOnScreen.x + 3 * 48, testsupport::kHeroOnScreen.y}, 1, 1500ms));
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(game.Screen(walked));
  EXPECT_GT(testsupport::ChangedShare(walked, start, kGameScreen), 0.3) << game.KeepScreen("readonly-walk");

  // I opens the bag beside the game screen.
  const platform::Rect bag = ControlRect("Psys2");
  Image closed, open;
  ASSERT_TRUE(game.Screen(closed));
  ASSERT_TRUE(game.Tap("i"));
  ASSERT_TRUE(WaitUntil([&] { return game.Screen(open) && testsupport::ChangedShare(open, closed, bag) > 0.5; }, 20s))
      << "I showed no bag: " << game.KeepScreen("readonly-bag");

  // "游戏存档" cannot write: the system's reason lands in the log, the game goes on.
  ASSERT_TRUE(game.Tap("p"));
  ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psys1") > 0.5; }, 20s)) << "P showed no system panel";
  ASSERT_TRUE(game.ClickControl("Label4"));
  EXPECT_TRUE(WaitUntil([&] { return game.Log().find("saving failed") != std::string::npos; }, 20s)) << game.Log();
  EXPECT_NE(game.Log().find("Permission denied"), std::string::npos) << game.Log();
  EXPECT_TRUE(game.Running());
  game.Stop();

  EXPECT_EQ(Contents(folder), before) << "the folder is as it was";
  ::chmod(folder.c_str(), 0755);
  for (const auto& e : fs::recursive_directory_iterator(folder)) ::chmod(e.path().c_str(), 0755);
  fs::remove_all(root);
}

}  // namespace
