// The game program itself, as the play command starts it: its own folder holding the demo
// world, a private X server, and the first title screen read back from the server's screen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include "platform/gfx_image.h"
#include "support/program_runs.h"
#include "support/xvfb_server.h"

namespace {

namespace fs = std::filesystem;
using testsupport::BuiltProgram;
using testsupport::Quoted;

// Pixels of the title: the faded-in white backdrop, and the gold of the title lettering.
struct TitleInk {
  size_t white = 0;
  size_t gold = 0;
};

TitleInk CountTitleInk(const platform::Image& screen) {
  TitleInk ink;
  for (const platform::Color& c : screen.pixels) {
    if (c.r > 240 && c.g > 240 && c.b > 240) ++ink.white;
    if (c.r > 180 && c.g > 120 && c.b < 110 && c.r > c.b + 80) ++ink.gold;
  }
  return ink;
}

TEST(RealmgameWindow, TheProgramInItsFolderOpensOnTheTitleScreen) {
  const fs::path root = testsupport::FreshTempFolder("realm-program");
  ASSERT_EQ(testsupport::RunLogged(Quoted(BuiltProgram("worldgen")) + " build " + Quoted(root / "program") +
                                       " --world " + Quoted(testsupport::SourcePath("world")),
                                   root / "world.txt"),
            0)
      << testsupport::ReadText(root / "world.txt");
  fs::copy_file(BuiltProgram("realmgame"), root / "program" / "realmgame");

  testsupport::XvfbServer server(800, 600, root);
  if (!server.Ok()) GTEST_SKIP() << "Xvfb could not be started";
  testsupport::ChildProgram game(root / "program" / "realmgame", server.Display());
  ASSERT_TRUE(game.Started());

  // Watch until the title has faded in completely and holds still (it waits for a key).
  platform::Image screen, last;
  bool still = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
  while (std::chrono::steady_clock::now() < until && game.Running()) {
    if (server.Screen(screen) && CountTitleInk(screen).white > 0 && screen.pixels == last.pixels) {
      still = true;
      break;
    }
    last = screen;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
  }
  ASSERT_TRUE(game.Running()) << "the program ended on its own";
  ASSERT_TRUE(still) << "no still title screen appeared";
  const TitleInk ink = CountTitleInk(screen);
  // The game screen (720 x 448) is the white backdrop, the lettering stands on it.
  EXPECT_GT(ink.white, 720u * 448u / 2);
  EXPECT_GT(ink.gold, 500u);
  const fs::path keep = fs::temp_directory_path() / "realm-world-tour-shots";
  fs::create_directories(keep);
  EXPECT_TRUE(platform::SaveBmp(screen, keep / "realmgame-title.bmp"));
  game.Terminate(std::chrono::seconds(5));
}

}  // namespace
