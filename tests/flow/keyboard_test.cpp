// The main window's keys: quit question, belt, panels, skill keys, screenshot.
#include "flow/movement_fixture.h"

#include <filesystem>

#include "flow/full_screen.h"
#include "maps/map_loading.h"
#include "map_writer.h"
#include "support/sub_maps.h"
#include "flow/keyboard.h"
#include "flow/screenshot.h"
#include "platform/gfx_image.h"
#include "platform/paths.h"

namespace movement_test {
namespace {

using platform::Key;
using platform::MsgResult;

class KeyboardTest : public MovementTest {
 protected:
  KeyboardTest() { world().DifficultyChosen = true; }
  // A panel button whose clicks are counted.
  int& CountedButton(const std::string& name) {
    int& count = presses_[name];
    platform::Control& b = h.ui->Add(h.ui->Get("Form1"), platform::ControlKind::Button, name, 600,
                                     10 + 20 * static_cast<int>(presses_.size()), 30, 16);
    b.on_click = [&count] { ++count; };
    return count;
  }
  platform::Control& Panel(const std::string& name, bool shown) {
    platform::Control& p = h.ui->Add(h.ui->Get("Form1"), platform::ControlKind::Panel, name, 0, 0, 10, 10);
    p.visible = shown;
    return p;
  }
  std::string LastMessage() {
    std::string last;
    for (int i = 1; i <= realm::kScreenMessageCount; ++i)
      if (game().combat.Messages[i].Life > 0) last = game().combat.Messages[i].Text;
    return last;
  }
  // Live lines holding `text`: a toggle posts its message once.
  int MessageCount(const std::string& text) {
    int n = 0;
    for (int i = 1; i <= realm::kScreenMessageCount; ++i)
      if (game().combat.Messages[i].Life > 0 && game().combat.Messages[i].Text == text) ++n;
    return n;
  }
  std::map<std::string, int> presses_;
};

// In play the question offers to keep the progress; before a game starts, and with the hero
// dead, there is none to keep and it asks OK / Cancel. Cancel always keeps playing.
TEST_F(KeyboardTest, EscAndF12AskBeforeQuittingAndCancelKeepsPlaying) {
  using Captions = std::vector<std::string>;
  struct Case {
    const char* what;
    bool started;
    int hp;
    platform::MsgButtons buttons;
    Captions captions;
  };
  const Case cases[] = {
      {"in play", true, 50, platform::MsgButtons::YesNoCancel, {"存档并退出", "直接退出", "取消"}},
      {"before the game starts", false, 50, platform::MsgButtons::OkCancel, {}},
      {"with the hero dead", true, 0, platform::MsgButtons::OkCancel, {}},
  };
  h.ui->SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{MsgResult::Cancel, {}}; });
  for (const Case& c : cases)
    for (Key key : {Key::Escape, Key::F12}) {
      world().DifficultyChosen = c.started;
      game().hero.HP = c.hp;
      const size_t before = h.ui->ModalHistory().size();
      PressKey(key);
      ASSERT_EQ(h.ui->ModalHistory().size(), before + 1) << c.what;
      const platform::ModalRequest& asked = h.ui->ModalHistory().back().request;
      EXPECT_EQ(asked.text, "确实要退出游戏吗？") << c.what;
      EXPECT_EQ(asked.buttons, c.buttons) << c.what;
      EXPECT_EQ(asked.captions, c.captions) << c.what;
      EXPECT_FALSE(world().ShutdownRequested) << c.what;
    }
  // Asked while a main map loads (its number already new, its grids not yet), the question
  // offers no saving; once the map is in, it does again.
  ASSERT_TRUE(realm::WriteMainMap(h.folder.path(), 1, {testsupport::EmptySubMap("野外", 60, 60)}));
  world().DifficultyChosen = true;
  game().hero.HP = 50;
  h.window->PushKeyPress(Key::Escape);
  ASSERT_TRUE(realm::LoadMainMap(game(), 1).ok);
  ASSERT_FALSE(h.ui->ModalHistory().empty());
  EXPECT_EQ(h.ui->ModalHistory().back().request.buttons, platform::MsgButtons::OkCancel) << "asked during the load";
  PressKey(Key::Escape);
  EXPECT_EQ(h.ui->ModalHistory().back().request.buttons, platform::MsgButtons::YesNoCancel) << "asked after the load";

  // "存档并退出" with a save that cannot be written (this hero has no save file) keeps playing.
  h.ui->SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{MsgResult::Yes, {}}; });
  game().hero.ID = "无档";
  PressKey(Key::F12);
  EXPECT_FALSE(world().ShutdownRequested);
}

// "直接退出" ends at once; before a game, OK does. The key's dispatch is the last: the events
// after it are never handled.
TEST_F(KeyboardTest, DirectQuitInPlayEndsTheProgram) {
  h.ui->SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{MsgResult::No, {}}; });
  game().hero.HP = 50;
  int& after = CountedButton("After");
  const platform::Rect button = h.ui->Get("After").ScreenRect();
  h.window->PushKeyPress(Key::F12);
  h.window->PushClick(button.left + 2, button.top + 2);
  h.ui->DispatchEvents();
  EXPECT_TRUE(world().ShutdownRequested);
  EXPECT_FALSE(world().Running);
  EXPECT_EQ(after, 0);
}

TEST_F(KeyboardTest, OkBeforeAGameEndsTheProgram) {
  world().DifficultyChosen = false;
  h.ui->SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{MsgResult::Ok, {}}; });
  PressKey(Key::F12);
  EXPECT_TRUE(world().ShutdownRequested);
}

TEST_F(KeyboardTest, PanelKeysPressTheirButtonsUnlessPausedOrChoosingTheDifficulty) {
  int& b1 = CountedButton("SysB1");
  int& b2 = CountedButton("SysB2");
  int& b3 = CountedButton("SysB3");
  int& b5 = CountedButton("Sys2b5");
  platform::Control& pmc = Panel("Pmc", false);
  platform::Control& psys2 = Panel("Psys2", true);
  platform::Control& plevel = Panel("PLevel", false);

  PressKey(Key::I);
  PressKey(Key::U);
  EXPECT_EQ(b3, 1);
  EXPECT_EQ(b2, 1);
  // O: as SysB3, then shows the skill panel, or closes the side panel when it is shown.
  PressKey(Key::O);
  EXPECT_EQ(b3, 2);
  EXPECT_TRUE(pmc.visible);
  PressKey(Key::O);
  EXPECT_EQ(b3, 3);
  EXPECT_EQ(b5, 1);
  // P: hides the side panel and presses SysB1.
  PressKey(Key::P);
  EXPECT_FALSE(psys2.visible);
  EXPECT_EQ(b1, 1);

  world().Paused = true;
  PressKey(Key::I);
  PressKey(Key::U);
  PressKey(Key::P);  // P works while paused: it is how the system panel closes
  EXPECT_EQ(b3, 3);
  EXPECT_EQ(b2, 1);
  EXPECT_EQ(b1, 2);
  pmc.visible = false;
  PressKey(Key::O);  // paused: no SysB3, but the skill panel still opens
  EXPECT_EQ(b3, 3);
  EXPECT_TRUE(pmc.visible);

  world().Paused = false;
  plevel.visible = true;
  PressKey(Key::I);
  PressKey(Key::P);
  EXPECT_EQ(b3, 3);
  EXPECT_EQ(b1, 2);
  plevel.visible = false;
  game().hero.HP = 0;
  PressKey(Key::P);
  EXPECT_EQ(b1, 2);
}

TEST_F(KeyboardTest, OnlyHomeIsHeardWhileTheCommandBoxIsShown) {
  Panel("GameCommand", true);
  MoveMouseTo(9, 7);
  PressKey(Key::R);
  PressKey(Key::F12);
  EXPECT_FALSE(world().LeftHeld);
  EXPECT_TRUE(h.ui->ModalHistory().empty());
}

TEST_F(KeyboardTest, SkillKeysChooseTheLastSkillBoundToTheKey) {
  auto& m = game().hero.M;
  m[2] = "F10";
  m[5] = "F23";
  m[7] = "F21";
  m[8] = "??3";
  PressKey(Key::F2);
  EXPECT_EQ(game().hero.NowMc, 7);  // 5 and 7 carry F2: the search goes on to the last
  PressKey(Key::F1);
  EXPECT_EQ(game().hero.NowMc, 2);
  PressKey(Key::F8);
  EXPECT_EQ(game().hero.NowMc, 2);  // nothing bound to F8
}

TEST_F(KeyboardTest, Skill4TogglesThePowerSwingAndStopsTheSearch) {
  auto& m = game().hero.M;
  m[4] = "F31";
  m[6] = "F32";
  PressKey(Key::F3);
  EXPECT_EQ(game().hero.NowMc, 4);
  EXPECT_TRUE(game().combat.PowerHitOn);
  EXPECT_EQ(LastMessage(), "震气斩开启");
  EXPECT_EQ(game().combat.Messages[1].R, 255);
  EXPECT_EQ(game().combat.Messages[1].B, 0);
  PressKey(Key::F3);
  EXPECT_FALSE(game().combat.PowerHitOn);
  EXPECT_EQ(LastMessage(), "震气斩关闭");
}

TEST_F(KeyboardTest, Skill9CallsOrDismissesTheSpiritOnlyWhenLearnt) {
  auto& m = game().hero.M;
  m[9] = "F50";
  PressKey(Key::F5);
  EXPECT_EQ(game().hero.NowMc, 9);
  EXPECT_EQ(LastMessage(), "");  // not learnt: chosen, nothing called
  m[9] = "F52";
  PressKey(Key::F5);
  EXPECT_EQ(LastMessage(), "精灵召唤");
  EXPECT_EQ(MessageCount("精灵召唤"), 1);
  EXPECT_EQ(game().combat.SpiritLevel, 2);
  PressKey(Key::F5);
  EXPECT_EQ(LastMessage(), "召唤停止");
  EXPECT_EQ(MessageCount("召唤停止"), 1);
  EXPECT_EQ(game().combat.SpiritLevel, 0);
}

// Before a game starts there is nothing to use a belt item or a skill on; once it runs, the
// belt and skill keys work, also while a panel or a dialog pauses it.
TEST_F(KeyboardTest, BeltAndSkillKeysWaitForAGameButNotForAPause) {
  struct Case {
    const char* what;
    bool started, paused, acts;
  };
  const Case cases[] = {{"playing", true, false, true},
                        {"before the difficulty is chosen", false, false, false},
                        {"paused", true, true, true}};
  for (const Case& c : cases) {
    world().DifficultyChosen = c.started;
    world().Paused = c.paused;
    game().hero.Items[11].Name = "金创药";
    game().hero.M[3] = "F21";
    game().hero.NowMc = 0;
    game().hero_input.LastUseTick = 0;
    h.clock->Advance(1000);
    PressKey(Key::D1);
    PressKey(Key::F2);
    EXPECT_EQ(game().hero_input.LastUseTick != 0, c.acts) << c.what;
    EXPECT_EQ(game().hero.NowMc == 3, c.acts) << c.what;
  }
}

// Letters and digits typed into a field are the field's: "r" in a name box must not leave the
// hero following the mouse, "1" must not drink a potion, "i" must not open the side panel.
// Keys that type nothing (F12) still reach the game.
TEST_F(KeyboardTest, CharactersTypedIntoAFieldStayInTheField) {
  int& b3 = CountedButton("SysB3");
  game().hero.Items[11].Name = "金创药";
  platform::Control& box = h.ui->Add(h.ui->Get("Form1"), platform::ControlKind::TextBox, "ID", 300, 300, 90, 24);
  struct Case {
    const char* what;
    bool read_only, reaches_game;
  };
  const Case cases[] = {{"typing into a name box", false, false}, {"a read-only text has the focus", true, true}};
  for (const Case& c : cases) {
    box.read_only = c.read_only;
    h.ui->SetFocus(&box);
    ASSERT_EQ(h.ui->Focused(), &box);
    world().LeftHeld = false;
    game().hero_input.LastUseTick = 0;
    const int presses = b3;
    h.clock->Advance(1000);
    for (Key key : {Key::R, Key::D1, Key::I}) PressKey(key);
    EXPECT_EQ(world().LeftHeld, c.reaches_game) << c.what;
    EXPECT_EQ(game().hero_input.LastUseTick != 0, c.reaches_game) << c.what;
    EXPECT_EQ(b3 - presses, c.reaches_game ? 1 : 0) << c.what;
  }
  box.read_only = false;
  h.ui->SetFocus(&box);
  h.ui->SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{MsgResult::Cancel, {}}; });
  PressKey(Key::F12);
  ASSERT_EQ(h.ui->ModalHistory().size(), 1u);
  EXPECT_EQ(h.ui->ModalHistory().back().request.text, "确实要退出游戏吗？");
}

// Esc closes the frontmost open panel the way its own close does (the NPC dialog resumes the
// game); only with nothing open does it ask the quit question.
TEST_F(KeyboardTest, EscClosesTheTopmostPanelBeforeAskingToQuit) {
  platform::Control& side = Panel("Psys2", true);
  platform::Control& dialog = Panel("Pspt", true);
  platform::Control& system = Panel("Psys1", false);
  h.ui->SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{MsgResult::Cancel, {}}; });

  world().Paused = true;  // talking to an NPC
  PressKey(Key::Escape);
  EXPECT_FALSE(dialog.visible);
  EXPECT_TRUE(side.visible);
  EXPECT_FALSE(world().Paused);
  EXPECT_TRUE(h.ui->ModalHistory().empty());

  // The system panel opened over the side panel: it goes first, and the game runs again.
  system.visible = true;
  h.ui->BringToFront(system);
  world().Paused = true;
  PressKey(Key::Escape);
  EXPECT_FALSE(system.visible);
  EXPECT_FALSE(world().Paused);
  EXPECT_TRUE(side.visible);
  h.ui->BringToFront(side);
  system.visible = true;
  PressKey(Key::Escape);
  EXPECT_FALSE(side.visible) << "the side panel lay in front";
  EXPECT_TRUE(system.visible);
  system.visible = false;
  EXPECT_TRUE(h.ui->ModalHistory().empty());

  PressKey(Key::Escape);
  ASSERT_EQ(h.ui->ModalHistory().size(), 1u);
  EXPECT_EQ(h.ui->ModalHistory().back().request.text, "确实要退出游戏吗？");
}

TEST_F(KeyboardTest, BeltKeysWaitSixHundredMilliseconds) {
  // Item use itself is not wired yet; the delay's clock shows each use.
  game().hero.Items[12].Name = "金创药";
  h.clock->Advance(1000);
  PressKey(Key::D2);
  const uint32_t first = game().hero_input.LastUseTick;
  EXPECT_EQ(first, h.clock->TickCount());
  h.clock->Advance(600);
  PressKey(Key::D2);
  EXPECT_EQ(game().hero_input.LastUseTick, first);
  h.clock->Advance(1);
  PressKey(Key::D2);
  EXPECT_EQ(game().hero_input.LastUseTick, first + 601);
  h.clock->Advance(5000);
  PressKey(Key::D1);  // an empty belt slot: nothing, not even the clock
  EXPECT_EQ(game().hero_input.LastUseTick, first + 601);
}

// F11 and Alt+Enter switch full screen, also while typing, and the choice is kept in its own
// file (the options file keeps its format) for the next start.
TEST_F(KeyboardTest, FullScreenSwitchIsRememberedBesideTheOptions) {
  Panel("GameCommand", true);  // typing into the command box
  const std::filesystem::path file = h.folder.path() / "Display.cfg";
  std::string bytes;
  struct Case {
    bool alt;
    Key key;
    bool full;
  };
  const Case cases[] = {
      {false, Key::F11, true}, {true, Key::Enter, false}, {false, Key::Enter, false}, {true, Key::Enter, true}};
  for (const Case& c : cases) {
    h.window->HoldKey(Key::Alt, c.alt);
    PressKey(c.key);
    h.window->HoldKey(Key::Alt, false);
    EXPECT_EQ(h.window->IsFullScreen(), c.full) << platform::KeyName(c.key) << c.alt;
    ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
    EXPECT_EQ(bytes, c.full ? "1\r\n" : "0\r\n");
  }
  EXPECT_FALSE(std::filesystem::exists(h.folder.path() / "Config.cfg"));
  h.window->SetFullScreen(false);  // as a new start finds the window
  realm::RestoreFullScreen(game());
  EXPECT_TRUE(h.window->IsFullScreen());
  ASSERT_TRUE(platform::WriteFileAtomic(file, "0\r\n"));
  realm::RestoreFullScreen(game());
  EXPECT_FALSE(h.window->IsFullScreen());
}

TEST(ScreenshotFileName, JoinsTheDateAndNumberWithoutPadding) {
  EXPECT_EQ(realm::ScreenshotFileName({2024, 6, 5, 9, 3, 7}, 42),
            "2024659374"
            "2.bmp");
  EXPECT_EQ(realm::ScreenshotFileName({2031, 12, 25, 23, 59, 58}, 0), "203112252359580.bmp");
}

TEST_F(KeyboardTest, F9SavesTheGameScreenIntoPic) {
  // The game screen shows a surface; paint it so the saved picture can be recognised.
  platform::SurfaceId screen = h.gfx->CreateSurface(720, 448);
  h.ui->Get("GameScreen").surface = screen;
  h.gfx->SetTarget(screen);
  h.gfx->Clear({10, 20, 30, 255});
  h.gfx->FillRect(platform::RectXYWH(100, 50, 20, 10), {250, 0, 0, 255});
  h.clock->local_now = {2025, 3, 4, 5, 6, 7};
  h.random->Push(0.5);  // Int(0.5 * 99) = 49
  h.ui->SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{}; });
  PressKey(Key::F9);

  const std::filesystem::path file = h.folder.path() / "Pic" /
                                     "202534567"
                                     "49.bmp";
  ASSERT_TRUE(std::filesystem::exists(file));
  std::string bytes;
  ASSERT_TRUE(platform::ReadWholeFile(file, bytes));
  platform::Image image;
  ASSERT_TRUE(platform::DecodeImage(bytes, image));
  EXPECT_EQ(image.width, 720);
  EXPECT_EQ(image.height, 448);
  EXPECT_EQ(image.At(0, 0), (platform::Color{10, 20, 30, 255}));
  EXPECT_EQ(image.At(105, 55), (platform::Color{250, 0, 0, 255}));
  ASSERT_FALSE(h.ui->ModalHistory().empty());
  EXPECT_EQ(h.ui->ModalHistory().back().request.text,
            "截图文件名：20253456749.bmp\r\r截图已经被成功保存到游戏目录中的 Pic 文件夹！");

  // An existing folder spelled otherwise is used as it is.
  std::filesystem::rename(h.folder.path() / "Pic", h.folder.path() / "PIC");
  h.random->Push(0.0);
  PressKey(Key::F9);
  EXPECT_TRUE(std::filesystem::exists(h.folder.path() / "PIC" / "2025345670.bmp"));
}

}  // namespace
}  // namespace movement_test
