// The main menu with the real program and real X input: 故事继续 with no line chosen says
// "请先选择角色"; a letter typed into the name box stays there (an "r" once left the hero running
// after the pointer at the start); a double click on a listed character starts it. Judged by the
// picture the X server holds and the position the game saves.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/paths.h"
#include "support/message_box_on_screen.h"
#include "support/played_game.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Image;
using platform::Point;
using platform::Rect;
using testsupport::ControlRect;
using testsupport::PanelShown;
using testsupport::PlayedGame;
using testsupport::WaitUntil;

std::optional<testsupport::BoxOnScreen> BoxShown(PlayedGame& game) {
  Image screen;
  return game.Screen(screen) ? testsupport::FindMessageBox(screen) : std::nullopt;
}

TEST(MainMenu, ContinueWithoutAChoiceSaysSoTypedLettersStayInTheBoxADoubleClickStarts) {
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-menu");
  const fs::path folder = root / "game";
  std::string why;
  ASSERT_TRUE(testsupport::CopyDemoWorld(folder, &why)) << why;
  ASSERT_EQ(testsupport::MakeCharacter(folder, "孙七", "道士"), "");
  const auto start = testsupport::ReadSavedPosition(folder, "孙七");
  ASSERT_TRUE(start.has_value());
  PlayedGame game(folder);
  if (!game.Ok()) GTEST_SKIP() << game.Problem();
  ASSERT_TRUE(testsupport::ToMainMenu(game));

  // 故事继续 with nothing chosen: a box with one button, gone with Enter.
  ASSERT_TRUE(game.ClickControl("Command2"));
  std::optional<testsupport::BoxOnScreen> box;
  ASSERT_TRUE(WaitUntil([&] { return (box = BoxShown(game)).has_value(); }, 20s)) << game.KeepScreen("menu-no-choice");
  EXPECT_EQ(box->buttons.size(), 1u);
  ASSERT_TRUE(game.Tap("Return"));
  ASSERT_TRUE(WaitUntil([&] { return !BoxShown(game).has_value(); }, 20s)) << "the box stayed";
  EXPECT_GT(PanelShown(game, "MainMeun"), 0.4) << "the main menu went away without a choice";

  // An "r" typed into the name box: the name box's, not the game's.
  ASSERT_TRUE(game.ClickControl("ID"));
  ASSERT_TRUE(game.Type("r"));

  // A quick double click on the character's line, the pointer then left over the list.
  const Rect list = ControlRect("IdList");
  const Rect window = game.WindowOnScreen();
  ASSERT_TRUE(game.Input().MoveTo(window.left + list.left + 20, window.top + list.top + 8));
  std::this_thread::sleep_for(200ms);
  for (int click = 0; click < 2; ++click) {
    ASSERT_TRUE(game.Input().ButtonDown(1));
    ASSERT_TRUE(game.Input().ButtonUp(1));
  }
  ASSERT_TRUE(testsupport::StartAtNormalDifficulty(game)) << "the double click started nothing";

  // The pointer moved over the ground four cells right of the hero, no button held: he stands
  // where he started, nothing holds him to the pointer.
  ASSERT_TRUE(game.Input().MoveTo(window.left + testsupport::kHeroOnScreen.x + 4 * 48,
                                  window.top + testsupport::kHeroOnScreen.y));
  std::this_thread::sleep_for(2s);
  ASSERT_TRUE(game.Tap("p"));
  ASSERT_TRUE(WaitUntil([&] { return PanelShown(game, "Psys1") > 0.5; }, 20s));
  const fs::path save = platform::ResolveGamePath(folder, "\\Save\\孙七.xjs");
  const auto written = fs::last_write_time(save);
  ASSERT_TRUE(game.ClickControl("Label4"));
  ASSERT_TRUE(WaitUntil([&] { return fs::last_write_time(save) != written; }, 20s)) << "游戏存档 wrote nothing";
  std::this_thread::sleep_for(500ms);  // the rename is the last step; let the folder settle
  const auto at = testsupport::ReadSavedPosition(folder, "孙七");
  ASSERT_TRUE(at.has_value());
  // A new character is put on the grid cell its save names; the shown and saved position is
  // one cell up and left of the hero's own cell.
  EXPECT_EQ(at->x, start->x - 1) << "the hero ran after the pointer";
  EXPECT_EQ(at->y, start->y - 1) << "the hero ran after the pointer";
  game.Stop();
  fs::remove_all(root);
}

}  // namespace
