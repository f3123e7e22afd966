#include <gtest/gtest.h>

#include <memory>

#include "core/game.h"
#include "core/main_loop.h"
#include "core/main_window.h"
#include "core/shutdown.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_headless.h"

namespace {

using platform::MsgResult;

// A game with a manual clock, a headless window and the main window built.
struct LoopFixture {
  LoopFixture() : game(MakeServices()) {
    realm::CreateMainWindow(game);
    game.world.Running = true;
  }
  realm::Services MakeServices() {
    realm::Services s;
    clock = std::make_shared<platform::ManualClock>(1000);
    window = std::make_shared<platform::HeadlessWindow>();
    s.clock = clock;
    s.random = std::make_shared<platform::ScriptedRandom>();
    s.gfx = std::make_shared<platform::NullGfx>();
    s.window = window;
    s.ui = std::make_shared<platform::Ui>(*window, *s.gfx, *clock);
    return s;
  }
  std::shared_ptr<platform::ManualClock> clock;
  std::shared_ptr<platform::HeadlessWindow> window;
  realm::Game game;
};

TEST(MainLoop, PacesPassesAt31msAndDoesNotCatchUp) {
  LoopFixture f;
  // A quick pass sleeps the rest of the 31 ms.
  uint64_t before = f.clock->Slept();
  realm::LoopTurn(f.game);
  EXPECT_EQ(f.clock->Slept() - before, 31u);
  EXPECT_EQ(f.game.world.PassStart, 1000u);

  // A handler that takes 50 ms makes the pass late: the next pass starts at once.
  auto& slow = f.game.ui().Add(f.game.ui().Get("Form1"), platform::ControlKind::Button, "Slow",
                               0, 0, 10, 10);
  slow.on_click = [&] { f.clock->Advance(50); };
  f.window->PushClick(slow.ScreenRect().left + 1, slow.ScreenRect().top + 1);
  before = f.clock->Slept();
  realm::LoopTurn(f.game);
  EXPECT_EQ(f.clock->Slept() - before, 0u);
  EXPECT_EQ(f.game.world.PassStart, 1031u);
  realm::LoopTurn(f.game);
  EXPECT_EQ(f.game.world.PassStart, 1081u);
}

TEST(MainLoop, PauseStopsPassesButNotTimersOrEvents) {
  LoopFixture f;
  for (int i = 0; i < 40; ++i) realm::LoopTurn(f.game);  // over a second of play
  // Passes at 1000, 1031, ..., 2023 ms; the sample is taken in the dispatch after the pass at
  // 2023, the first one at least 1000 ms after the timer started.
  EXPECT_EQ(f.game.world.Fps, 34);

  f.game.world.Paused = true;
  uint32_t last_pass = f.game.world.PassStart;
  int phases[12];
  for (int i = 0; i < 12; ++i) {
    f.clock->Advance(400);
    realm::LoopTurn(f.game);
    phases[i] = f.game.world.NpcFrame;
  }
  EXPECT_EQ(f.game.world.PassStart, last_pass);  // nothing simulated
  EXPECT_EQ(f.game.world.Fps, 0);                // dropped within a second
  for (int i = 1; i < 12; ++i) EXPECT_EQ(phases[i], (phases[i - 1] + 1) % 4) << i;
}

TEST(MainLoop, QuitQuestionCancelKeepsTheGameOkEndsIt) {
  LoopFixture f;
  f.game.ui().SetResponder([](const platform::ModalRequest&) {
    return platform::ModalAnswer{MsgResult::Cancel, {}};
  });
  f.window->PushClose();
  realm::LoopTurn(f.game);
  EXPECT_TRUE(f.game.world.Running);
  ASSERT_FALSE(f.game.ui().ModalHistory().empty());
  EXPECT_EQ(f.game.ui().ModalHistory().back().request.text, "确实要退出游戏吗？");
  EXPECT_EQ(f.game.ui().ModalHistory().back().request.buttons, platform::MsgButtons::OkCancel);

  f.game.ui().SetResponder([](const platform::ModalRequest&) {
    return platform::ModalAnswer{MsgResult::Ok, {}};
  });
  f.window->PushClose();
  EXPECT_THROW(realm::LoopTurn(f.game), realm::GameEnded);
  EXPECT_FALSE(f.game.world.Running);
}

TEST(MainLoop, WaitForKeyReturnsOnEnterSpaceOrAButtonAndNeverHangsHeadless) {
  LoopFixture f;
  realm::WaitForKey(f.game);  // nothing pushed: returns instead of waiting forever

  f.window->PushMouseMove(5, 5);
  f.window->PushKey(platform::Key::Space, true);
  realm::WaitForKey(f.game);
  EXPECT_TRUE(f.window->IsKeyDown(platform::Key::Space));
}

}  // namespace
