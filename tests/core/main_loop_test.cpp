#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

#include "core/game.h"
#include "flow/main_loop.h"
#include "core/shutdown.h"
#include "flow/main_window.h"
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
    gfx = std::make_shared<platform::NullGfx>();
    s.gfx = gfx;
    s.window = window;
    s.ui = std::make_shared<platform::Ui>(*window, *s.gfx, *clock);
    return s;
  }
  std::shared_ptr<platform::ManualClock> clock;
  std::shared_ptr<platform::HeadlessWindow> window;
  std::shared_ptr<platform::NullGfx> gfx;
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
  auto& slow = f.game.ui().Add(f.game.ui().Get("Form1"), platform::ControlKind::Button, "Slow", 0, 0, 10, 10);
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

TEST(MainLoop, WhilePausedTheControlsAreShownAgainOverTheLastFrameWithoutAPass) {
  LoopFixture f;
  platform::Ui& ui = f.game.ui();
  platform::Control& form = ui.Get("Form1");
  platform::Control& panel = ui.Add(form, platform::ControlKind::Panel, "Shown", 100, 100, 40, 40);
  panel.back_colour = platform::Color{200, 10, 10, 255};
  panel.visible = false;
  platform::Control& button = ui.Add(form, platform::ControlKind::Button, "Show", 0, 0, 20, 20);
  button.on_click = [&] { panel.visible = true; };
  realm::LoopTurn(f.game);
  f.game.world.Paused = true;
  const uint32_t last_pass = f.game.world.PassStart;
  const int frames = f.game.world.FrameCount;

  f.window->PushClick(button.ScreenRect().left + 2, button.ScreenRect().top + 2);
  const uint64_t slept = f.clock->Slept();
  realm::LoopTurn(f.game);
  const platform::Rect shown = panel.ScreenRect();
  EXPECT_EQ(f.gfx->LastPresented().At(shown.left + 20, shown.top + 20), (platform::Color{200, 10, 10, 255}));
  EXPECT_EQ(f.game.world.PassStart, last_pass);
  EXPECT_EQ(f.game.world.FrameCount, frames);
  EXPECT_EQ(f.clock->Slept() - slept, 31u);  // paced like play, not spinning
}

// A window that hands out one batch of events per poll and counts as interactive, so a wait
// on it can only end by what the batches hold. Polling past the last batch means the wait
// never ended.
class PollByPoll final : public platform::Window {
 public:
  struct NeverEnded {};
  std::deque<std::vector<platform::Event>> polls;
  void PollEvents(std::vector<platform::Event>& out) override {
    if (polls.empty()) throw NeverEnded{};
    for (platform::Event& e : polls.front()) inner_.Push(e);
    polls.pop_front();
    const size_t first = out.size();
    inner_.PollEvents(out);
    for (size_t i = first; i < out.size(); ++i) CountPress(out[i]);
  }
  bool IsKeyDown(platform::Key key) const override { return inner_.IsKeyDown(key); }
  bool IsMouseDown(platform::MouseButton button) const override { return inner_.IsMouseDown(button); }
  platform::Point MousePosition() const override { return inner_.MousePosition(); }
  void SetCaption(std::string_view) override {}
  void SetFullScreen(bool) override {}
  bool IsFullScreen() const override { return false; }
  void StartTextInput(platform::Rect) override {}
  void StopTextInput() override {}
  bool Interactive() const override { return true; }

 private:
  platform::HeadlessWindow inner_;
};

platform::Event KeyEvent(platform::Key key, bool down, bool repeat = false) {
  platform::Event e;
  e.kind = down ? platform::EventKind::KeyDown : platform::EventKind::KeyUp;
  e.key = key;
  e.repeat = repeat;
  return e;
}

platform::Event ButtonEvent(platform::MouseButton button, bool down) {
  platform::Event e;
  e.kind = down ? platform::EventKind::MouseDown : platform::EventKind::MouseUp;
  e.button = button;
  return e;
}

platform::Event Move() { return platform::Event{}; }

struct WaitGame {
  WaitGame() : game(MakeServices()) {}
  realm::Services MakeServices() {
    realm::Services s;
    clock = std::make_shared<platform::ManualClock>(1000);
    window = std::make_shared<PollByPoll>();
    s.clock = clock;
    s.random = std::make_shared<platform::ScriptedRandom>();
    s.gfx = std::make_shared<platform::NullGfx>();
    s.window = window;
    s.ui = std::make_shared<platform::Ui>(*window, *s.gfx, *clock);
    return s;
  }
  // Runs one batch through the game's dispatch, as a fade's end or a loading screen does.
  void Dispatch(std::vector<platform::Event> batch) {
    window->polls.push_back(std::move(batch));
    realm::DispatchEvents(game);
  }
  std::shared_ptr<platform::ManualClock> clock;
  std::shared_ptr<PollByPoll> window;
  realm::Game game;
};

using platform::Key;
using platform::MouseButton;

struct WaitCase {
  const char* name;
  std::vector<platform::Event> before;              // handed out before the wait begins
  std::vector<std::vector<platform::Event>> polls;  // one batch per poll of the wait
  size_t polls_left;                                // batches not polled when it ends
};

TEST(MainLoop, WaitForKeyEndsOnEveryNewPressOfEnterSpaceOrAButtonAndOnNothingElse) {
  const WaitCase cases[] = {
      {"a tap between two polls",
       {},
       {{Move()}, {KeyEvent(Key::Enter, true), KeyEvent(Key::Enter, false)}, {Move()}},
       1},
      {"Space held", {}, {{KeyEvent(Key::Space, true)}, {Move()}}, 1},
      {"a quick right click",
       {},
       {{ButtonEvent(MouseButton::Right, true), ButtonEvent(MouseButton::Right, false)}, {Move()}},
       1},
      {"other keys and the middle button",
       {},
       {{KeyEvent(Key::A, true), KeyEvent(Key::A, false)},
        {ButtonEvent(MouseButton::Middle, true)},
        {KeyEvent(Key::Enter, true)}},
       0},
      {"Enter held before the wait: released and pressed again",
       {KeyEvent(Key::Enter, true)},
       {{Move()},
        {KeyEvent(Key::Enter, true, true)},
        {KeyEvent(Key::Enter, false)},
        {KeyEvent(Key::Enter, true)},
        {Move()}},
       1},
      {"the left button held before the wait",
       {ButtonEvent(MouseButton::Left, true)},
       {{Move()}, {ButtonEvent(MouseButton::Left, false), ButtonEvent(MouseButton::Left, true)}, {Move()}},
       1},
  };
  for (const WaitCase& c : cases) {
    SCOPED_TRACE(c.name);
    WaitGame g;
    g.Dispatch(c.before);
    for (const auto& batch : c.polls) g.window->polls.push_back(batch);
    EXPECT_NO_THROW(realm::WaitForKey(g.game));
    EXPECT_EQ(g.window->polls.size(), c.polls_left);
  }
}

TEST(MainLoop, AKeyHeldWhenTheWaitBeganNeverEndsIt) {
  WaitGame g;
  g.Dispatch({KeyEvent(Key::Enter, true), ButtonEvent(MouseButton::Left, true)});
  g.window->polls = {{Move()}, {KeyEvent(Key::Enter, true, true)}, {Move()}};
  EXPECT_THROW(realm::WaitForKey(g.game), PollByPoll::NeverEnded);
}

TEST(MainLoop, ASharedWaitCountsPressesMadeBeforeItsCallAndUsesOnePerWait) {
  // Two taps while a picture fades in (no polling), seen by the dispatch after the fade:
  // each of the two waits that follow takes one of them, the third has none left.
  WaitGame g;
  realm::KeyWait wait = realm::StartKeyWait(g.game);
  g.Dispatch({KeyEvent(Key::Enter, true), KeyEvent(Key::Enter, false), ButtonEvent(MouseButton::Left, true),
              ButtonEvent(MouseButton::Left, false)});
  g.window->polls = {{Move()}, {Move()}};
  EXPECT_NO_THROW(realm::WaitForKey(g.game, wait));
  EXPECT_NO_THROW(realm::WaitForKey(g.game, wait));
  EXPECT_EQ(g.window->polls.size(), 0u);
  EXPECT_THROW(realm::WaitForKey(g.game, wait), PollByPoll::NeverEnded);
}

// The window closed while a picture waits: the wait returns at once, no key needed.
TEST(MainLoop, AWaitForAKeyEndsWhenTheProgramEnds) {
  WaitGame g;
  g.game.ui().on_close_request = [&g] { realm::Shutdown(g.game); };
  platform::Event close;
  close.kind = platform::EventKind::CloseRequest;
  g.window->polls = {{Move()}, {close}, {Move()}};
  EXPECT_NO_THROW(realm::WaitForKey(g.game));
  EXPECT_TRUE(g.game.world.ShutdownRequested);
  EXPECT_EQ(g.window->polls.size(), 1u);
}

TEST(MainLoop, QuitQuestionCancelKeepsTheGameOkEndsIt) {
  LoopFixture f;
  f.game.ui().SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{MsgResult::Cancel, {}}; });
  f.window->PushClose();
  realm::LoopTurn(f.game);
  EXPECT_TRUE(f.game.world.Running);
  ASSERT_FALSE(f.game.ui().ModalHistory().empty());
  EXPECT_EQ(f.game.ui().ModalHistory().back().request.text, "确实要退出游戏吗？");
  EXPECT_EQ(f.game.ui().ModalHistory().back().request.buttons, platform::MsgButtons::OkCancel);

  f.game.ui().SetResponder([](const platform::ModalRequest&) { return platform::ModalAnswer{MsgResult::Ok, {}}; });
  f.window->PushClose();
  realm::LoopTurn(f.game);
  EXPECT_TRUE(f.game.world.ShutdownRequested);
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
