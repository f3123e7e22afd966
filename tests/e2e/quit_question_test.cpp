// Leaving a game with the real program under a window manager: the window's close request
// (the manager's delete, as its close control sends it) asks before anything ends; 取消 keeps
// playing, 直接退出 ends without saving, 存档并退出 saves first. Esc closes an open NPC dialog
// instead of asking. Judged by the picture the X server holds and the save read back from disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/message_box_on_screen.h"
#include "support/played_game.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using platform::Image;
using platform::Point;
using platform::Rect;
using testsupport::BoxOnScreen;
using testsupport::PlayedGame;
using testsupport::WaitUntil;

constexpr const char* kHero = "赵六";
constexpr const char* kPotion = "金创药小";
constexpr int kBeltSlot = 11;  // the belt key 1

// A screen larger than the window, so the manager can place it and its frame.
const testsupport::PlayedGameSetup kSetup{{}, 1024, 768, true};

std::optional<BoxOnScreen> QuestionShown(PlayedGame& game) {
  Image screen;
  if (!game.Screen(screen)) return std::nullopt;
  return testsupport::FindMessageBox(screen);
}

// The window manager's delete request, given with its own key (Ctrl+Alt+Escape) on the
// window under the pointer, as its close control would send it.
std::optional<BoxOnScreen> RequestClose(PlayedGame& game) {
  std::optional<BoxOnScreen> box;
  const Rect w = game.WindowOnScreen();
  game.Input().MoveTo(w.left + 400, w.top + 560);
  if (!game.Tap("ctrl+alt+Escape")) return std::nullopt;
  WaitUntil([&] { return (box = QuestionShown(game)).has_value(); }, 20s);
  return box;
}

double DialogShown(PlayedGame& game) {
  Image screen;
  return game.Screen(screen) ? testsupport::BackShown(screen, "Pspt") : 0;
}

bool Answer(PlayedGame& game, const BoxOnScreen& box, size_t button) {
  const Rect r = box.buttons.at(button);
  return game.Click(Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

std::string SavedBeltItem(const fs::path& folder) {
  auto hero = testsupport::ReadSavedCharacter(folder, kHero);
  return hero ? hero->Items[kBeltSlot].Name : "(no save)";
}

// Drinks the belt potion with its key; true once the belt slot shows empty on the screen (the
// slot's picture goes back to the panel behind it).
bool DrinkBeltPotion(PlayedGame& game) {
  Image before, after;
  if (!game.Screen(before) || !game.Tap("1")) return false;
  const Rect slot = testsupport::ControlRect("Iitem(11)");
  return WaitUntil([&] { return game.Screen(after) && testsupport::ChangedShare(after, before, slot) > 0.2; }, 10s);
}

TEST(QuitQuestion, CloseRequestAsksCancelKeepsPlayingQuitWithoutSavingKeepsTheOldSaveEscClosesADialog) {
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-quit");
  const fs::path folder = root / "game";
  std::string why;
  ASSERT_TRUE(testsupport::CopyDemoWorld(folder, &why)) << why;
  ASSERT_EQ(testsupport::MakeCharacterWithItem(folder, kHero, "战士", kPotion, kBeltSlot), "");
  ASSERT_EQ(SavedBeltItem(folder), kPotion);

  {
    PlayedGame game(folder, kSetup);
    if (!game.Ok()) GTEST_SKIP() << game.Problem();
    ASSERT_TRUE(testsupport::ToMainMenu(game));
    ASSERT_TRUE(testsupport::StartLastCharacter(game));

    // The grocer of the start village stands on screen cell (3, 3) of a new character's view.
    ASSERT_TRUE(
        game.Click(Point{testsupport::kGameScreen.left + 3 * 48 + 24, testsupport::kGameScreen.top + 3 * 32 + 16}));
    ASSERT_TRUE(WaitUntil([&] { return DialogShown(game) > 0.5; }, 20s))
        << "no dialog: " << game.KeepScreen("quit-npc");
    ASSERT_TRUE(game.Tap("Escape"));
    EXPECT_TRUE(WaitUntil([&] { return DialogShown(game) < 0.1; }, 20s)) << "Esc left the dialog open";
    EXPECT_FALSE(QuestionShown(game).has_value())
        << "Esc asked to quit over the dialog: " << game.KeepScreen("quit-esc");
    EXPECT_TRUE(WaitUntil([&] { return testsupport::GameRunning(game); }, 10s))
        << "the game stands still after the dialog";

    // The close request asks, with three answers; 取消 keeps the game running.
    ASSERT_TRUE(DrinkBeltPotion(game)) << "the belt key drank nothing: " << game.KeepScreen("quit-drink");
    auto box = RequestClose(game);
    ASSERT_TRUE(box.has_value()) << "the close request asked nothing: " << game.KeepScreen("quit-ask");
    ASSERT_EQ(box->buttons.size(), 3u) << game.KeepScreen("quit-buttons");
    ASSERT_TRUE(Answer(game, *box, 2));
    EXPECT_TRUE(WaitUntil([&] { return !QuestionShown(game).has_value(); }, 10s)) << "取消 left the question";
    EXPECT_TRUE(WaitUntil([&] { return testsupport::GameRunning(game); }, 10s)) << "取消 did not keep playing";
    EXPECT_TRUE(game.Running());

    // 直接退出: the program ends, the save on disk is the one from before the potion.
    box = RequestClose(game);
    ASSERT_TRUE(box.has_value() && box->buttons.size() == 3u) << game.KeepScreen("quit-ask2");
    ASSERT_TRUE(Answer(game, *box, 1));
    EXPECT_TRUE(WaitUntil([&] { return !game.Running(); }, 20s)) << "直接退出 did not end the program";
    EXPECT_EQ(game.Stop(), 0);
  }
  EXPECT_EQ(SavedBeltItem(folder), kPotion) << "直接退出 saved";
  fs::remove_all(root);
}

TEST(QuitQuestion, SaveAndQuitKeepsWhatWasDoneSinceTheLastSave) {
  const fs::path root = testsupport::FreshTempFolder("realm-e2e-quit-save");
  const fs::path folder = root / "game";
  std::string why;
  ASSERT_TRUE(testsupport::CopyDemoWorld(folder, &why)) << why;
  ASSERT_EQ(testsupport::MakeCharacterWithItem(folder, kHero, "战士", kPotion, kBeltSlot), "");
  {
    PlayedGame game(folder, kSetup);
    if (!game.Ok()) GTEST_SKIP() << game.Problem();
    ASSERT_TRUE(testsupport::ToMainMenu(game));
    ASSERT_TRUE(testsupport::StartLastCharacter(game));
    ASSERT_TRUE(DrinkBeltPotion(game)) << "the belt key drank nothing: " << game.KeepScreen("quit-save-drink");
    auto box = RequestClose(game);
    ASSERT_TRUE(box.has_value() && box->buttons.size() == 3u) << game.KeepScreen("quit-save-ask");
    ASSERT_TRUE(Answer(game, *box, 0));
    EXPECT_TRUE(WaitUntil([&] { return !game.Running(); }, 20s)) << "存档并退出 did not end the program";
    EXPECT_EQ(game.Stop(), 0);
  }
  EXPECT_EQ(SavedBeltItem(folder), "") << "the drunk potion came back";
  fs::remove_all(root);
}

}  // namespace
