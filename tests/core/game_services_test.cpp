// A Game holds every machine service: what its maker leaves empty is filled with the null
// backend, what its maker gives is kept, and the toolkit the Game makes stands on the window,
// drawing and clock the Game holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "platform/audio_null.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/random.h"
#include "platform/tcp.h"
#include "platform/tcp_loopback.h"
#include "platform/ui.h"
#include "platform/window_headless.h"

namespace {

using platform::ControlKind;

TEST(GameServices, EmptyServicesBecomeNullBackendsThatNeverWait) {
  realm::Game game{realm::Services{}};
  // Nobody can answer a box on the headless window: the refusal comes at once.
  EXPECT_EQ(game.ui().MsgBox("?", platform::MsgButtons::YesNo), platform::MsgResult::No);
  EXPECT_EQ(game.ui().InputBox("?"), "");
  EXPECT_FALSE(game.window().Interactive());
  EXPECT_FALSE(game.window().IsKeyDown(platform::Key::Tab));
  // Silent sound: nothing can be opened on a channel.
  EXPECT_FALSE(game.audio().OpenEffect("Sound\\x.wav", "1"));
  // No network: nothing is listened on or reached, and nothing arrives.
  std::string why;
  EXPECT_FALSE(game.net().Listen(0, &why));
  EXPECT_FALSE(why.empty());
  EXPECT_FALSE(game.net().Connect("127.0.0.1", 8305));
  std::vector<platform::NetEvent> events;
  game.net().Poll(events);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(game.net().State(), platform::NetState::Closed);
  // The manual clock moves only as the game sleeps.
  const uint32_t before = game.clock().TickCount();
  game.clock().Sleep(31);
  EXPECT_EQ(game.clock().TickCount(), before + 31);
}

TEST(GameServices, AGivenServiceIsKept) {
  struct Case {
    const char* service;
    std::function<void(realm::Services&)> give;
    std::function<bool(realm::Game&, const realm::Services&)> kept;
  };
  const Case cases[] = {
      {"clock", [](realm::Services& s) { s.clock = std::make_shared<platform::ManualClock>(7); },
       [](realm::Game& g, const realm::Services& s) { return &g.clock() == s.clock.get(); }},
      {"random", [](realm::Services& s) { s.random = std::make_shared<platform::ScriptedRandom>(); },
       [](realm::Game& g, const realm::Services& s) { return &g.random() == s.random.get(); }},
      {"gfx", [](realm::Services& s) { s.gfx = std::make_shared<platform::NullGfx>(); },
       [](realm::Game& g, const realm::Services& s) { return &g.gfx() == s.gfx.get(); }},
      {"window", [](realm::Services& s) { s.window = std::make_shared<platform::HeadlessWindow>(); },
       [](realm::Game& g, const realm::Services& s) { return &g.window() == s.window.get(); }},
      {"audio", [](realm::Services& s) { s.audio = std::make_shared<platform::RecordingAudio>(); },
       [](realm::Game& g, const realm::Services& s) { return &g.audio() == s.audio.get(); }},
      {"net", [](realm::Services& s) { s.net = platform::MakeLoopbackPair().a; },
       [](realm::Game& g, const realm::Services& s) { return &g.net() == s.net.get(); }},
  };
  for (const Case& c : cases) {
    realm::Services given;
    c.give(given);
    const realm::Services copy = given;
    realm::Game game(std::move(given));
    EXPECT_TRUE(c.kept(game, copy)) << c.service;
  }
}

TEST(GameServices, TheMadeToolkitStandsOnTheGivenWindowDrawingAndClock) {
  auto window = std::make_shared<platform::HeadlessWindow>();
  auto gfx = std::make_shared<platform::NullGfx>();
  auto clock = std::make_shared<platform::ManualClock>(1000);
  realm::Services given;
  given.clock = clock;
  given.gfx = gfx;
  given.window = window;
  realm::Game game(std::move(given));
  platform::Control& form = game.ui().AddForm("Form1", "", 0, 0, 800, 600);
  form.visible = true;
  platform::Control& button = game.ui().Add(form, ControlKind::Button, "B", 10, 10, 40, 20);
  int clicks = 0;
  button.on_click = [&clicks] { ++clicks; };
  const platform::Rect r = button.ScreenRect();
  window->PushClick(r.left + 5, r.top + 5);
  game.ui().DispatchEvents();
  EXPECT_EQ(clicks, 1) << "the toolkit reads the given window";
  gfx->ClearCalls();
  game.ui().Render();
  EXPECT_GT(gfx->PresentCount(), 0) << "the toolkit draws on the given drawing";
  // A timer of the toolkit runs on the given clock.
  int ticks = 0;
  platform::Control& timer = game.ui().Add(form, ControlKind::Timer, "T", 0, 0, 0, 0);
  timer.SetTimer(100, true);
  timer.on_timer = [&ticks] { ++ticks; };
  clock->Advance(150);
  game.ui().DispatchEvents();
  EXPECT_EQ(ticks, 1);
}

}  // namespace
