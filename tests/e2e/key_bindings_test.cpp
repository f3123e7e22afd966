// The player's own keys with the real program: in the panel "按键设置" of the system panel the
// walk to the right is put on L with a click and a key press, the bag's key refused on a key the
// walk up has; after the game is ended and started again, holding L walks the hero right, which
// the save made through the system panel shows. Real X input on a private X server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "support/played_game.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::PanelShown;
using testsupport::PlayedGame;
using testsupport::ReadText;
using testsupport::WaitUntil;

// Indexes of the panel's key labels LKey(i): the walk right and the bag.
constexpr const char* kWalkRightKey = "LKey(3)";
constexpr const char* kBagKey = "LKey(5)";

::testing::AssertionResult IntoTheGame(PlayedGame& game) {
  if (!game.Ok()) return ::testing::AssertionFailure() << game.Problem();
  if (auto r = testsupport::ToMainMenu(game); !r) return r;
  return testsupport::StartLastCharacter(game);
}

TEST(KeyBindings, AKeyChosenInThePanelWalksTheHeroAfterARestart) {
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-keys");
  const fs::path folder = root / "game";
  std::string why;
  ASSERT_TRUE(testsupport::CopyDemoWorld(folder, &why)) << why;
  ASSERT_EQ(testsupport::MakeCharacter(folder, "kb", "战士"), "");
  const std::optional<platform::Point> start = testsupport::ReadSavedPosition(folder, "kb");
  ASSERT_TRUE(start.has_value());
  const fs::path keys = folder / "Keys.cfg";

  {
    PlayedGame game(folder);
    if (!game.Ok()) GTEST_SKIP() << game.Problem();
    ASSERT_TRUE(IntoTheGame(game));
    ASSERT_TRUE(game.Tap("p"));
    ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psys1") > 0.5; }, 20s)) << "P showed no system panel";
    ASSERT_TRUE(game.ClickControl("Label5"));
    ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "PKeys") > 0.5; }, 20s))
        << "按键设置 showed no panel: " << game.KeepScreen("keys-panel");
    ASSERT_TRUE(game.ClickControl(kWalkRightKey));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(game.Tap("l"));
    ASSERT_TRUE(WaitUntil([&] { return ReadText(keys).find("WalkRight=L\r\n") != std::string::npos; }, 20s))
        << "the new key was not written: " << ReadText(keys) << game.KeepScreen("keys-bound");
    // W belongs to the walk up: refused, the bag keeps I.
    ASSERT_TRUE(game.ClickControl(kBagKey));
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(game.Tap("w"));
    ASSERT_TRUE(game.Tap("Escape"));
    std::this_thread::sleep_for(500ms);
    EXPECT_NE(ReadText(keys).find("Bag=I\r\n"), std::string::npos) << ReadText(keys);
    EXPECT_GT(PanelShown(game, "PKeys"), 0.5) << "Esc while waiting closed the panel";
    ASSERT_TRUE(game.ClickControl("CmdKeyClose"));
    ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "PKeys") < 0.3; }, 20s));
    game.Stop();
  }

  PlayedGame game(folder);
  ASSERT_TRUE(IntoTheGame(game));
  // L, held like a person holds a key, walks right.
  ASSERT_TRUE(game.Input().KeyDown("l"));
  std::this_thread::sleep_for(1500ms);
  ASSERT_TRUE(game.Input().KeyUp("l"));
  std::this_thread::sleep_for(1s);
  ASSERT_TRUE(game.Tap("p"));
  ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psys1") > 0.5; }, 20s));
  ASSERT_TRUE(game.ClickControl("Label4"));
  ASSERT_TRUE(WaitUntil(
      [&] {
        auto at = testsupport::ReadSavedPosition(folder, "kb");
        return at && at->x > start->x;
      },
      20s))
      << "holding L did not walk right: " << game.KeepScreen("keys-walk");
  game.Stop();
  fs::remove_all(root);
}

}  // namespace
