// A stick flicked towards a side works like that arrow: one press per push, however the stick
// trembles near the threshold, and a release once it comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window.h"

namespace {

using platform::PadStickPosition;

// The flicks as text: "+Down" for a press, "-Down" for a release.
std::string Flicks(platform::StickFlicks& flicks, PadStickPosition to) {
  std::vector<platform::Event> out;
  flicks.Update(to, out);
  std::string text;
  for (const platform::Event& e : out) {
    text += e.kind == platform::EventKind::PadButtonDown ? "+" : "-";
    text += platform::PadButtonName(e.pad_button);
    EXPECT_TRUE(e.from_stick);
  }
  return text;
}

TEST(StickFlicks, OnePressPerPushAndAReleaseOnceBack) {
  struct Step {
    int x, y;
    const char* flicks;
  };
  const Step steps[] = {
      {0, 17000, "+Down"},      {0, 9000, ""},  // trembling back above the release point: still the same push
      {0, 17000, ""},           {0, 7000, "-Down"},   {0, -20000, "+Up"},
      {0, 20000, "-Up+Down"},                                          // straight across in one move
      {-20000, 20000, "+Left"}, {0, 0, "-Left-Down"}, {15000, 0, ""},  // short of a flick
  };
  platform::StickFlicks flicks;
  for (const Step& s : steps) EXPECT_EQ(Flicks(flicks, {s.x, s.y}), s.flicks) << s.x << ", " << s.y;
}

}  // namespace
