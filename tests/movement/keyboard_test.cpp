// The main window's keys: quit question, belt, panels, skill keys, screenshot.
#include "movement/movement_fixture.h"

#include <filesystem>

#include "core/full_screen.h"
#include "core/keyboard.h"
#include "core/shutdown.h"
#include "core/screenshot.h"
#include "platform/gfx_image.h"
#include "platform/paths.h"

namespace movement_test {
namespace {

using platform::Key;
using platform::MsgResult;

class KeyboardTest : public MovementTest {
 protected:
  // A panel button whose clicks are counted.
  int& CountedButton(const std::string& name) {
    int& count = presses_[name];
    platform::Control& b = h.ui->Add(h.ui->Get("Form1"), platform::ControlKind::Button, name,
                                     600, 10 + 20 * static_cast<int>(presses_.size()), 30, 16);
    b.on_click = [&count] { ++count; };
    return count;
  }
  platform::Control& Panel(const std::string& name, bool shown) {
    platform::Control& p =
        h.ui->Add(h.ui->Get("Form1"), platform::ControlKind::Panel, name, 0, 0, 10, 10);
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

TEST_F(KeyboardTest, EscAndF12AskBeforeQuittingAndCancelKeepsPlaying) {
  for (Key key : {Key::Escape, Key::F12}) {
    h.ui->SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{MsgResult::Cancel, {}}; });
    PressKey(key);
    ASSERT_FALSE(h.ui->ModalHistory().empty());
    EXPECT_EQ(h.ui->ModalHistory().back().request.text, "确实要退出游戏吗？");
    EXPECT_EQ(h.ui->ModalHistory().back().request.buttons, platform::MsgButtons::OkCancel);
    EXPECT_FALSE(world().ShutdownRequested);
  }
  h.ui->SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{MsgResult::Ok, {}}; });
  EXPECT_THROW(PressKey(Key::F12), realm::GameEnded);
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

// Before a game starts (the difficulty panel is up) and while paused, belt and skill keys
// do nothing: no potion used, no skill chosen.
TEST_F(KeyboardTest, BeltAndSkillKeysWaitForAGame) {
  struct Case {
    const char* what;
    bool plevel, paused, acts;
  };
  const Case cases[] = {{"playing", false, false, true},
                        {"choosing the difficulty", true, false, false},
                        {"paused", false, true, false}};
  for (const Case& c : cases) {
    platform::Control* plevel = h.ui->Find("PLevel");
    if (plevel == nullptr) plevel = &Panel("PLevel", false);
    plevel->visible = c.plevel;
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
  const Case cases[] = {{false, Key::F11, true}, {true, Key::Enter, false}, {false, Key::Enter, false},
                        {true, Key::Enter, true}};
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
  EXPECT_EQ(realm::ScreenshotFileName({2024, 6, 5, 9, 3, 7}, 42), "2024659374" "2.bmp");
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

  const std::filesystem::path file = h.folder.path() / "Pic" / "202534567" "49.bmp";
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
