// Cheat mode and the Home key: the notice once per character, the mark, the panel shown and
// hidden, the silent keys while the command box is shown, and the invisibility on the timer.
#include <gtest/gtest.h>

#include "gm/cheat_panel.h"
#include "gm_fixture.h"
#include "platform/ui.h"

namespace gm_test {
namespace {

using platform::Key;

TEST(CheatMode, TheFirstHomeWarnsOnceMarksTheCharacterAndLaterHomesOnlyToggle) {
  CheatGame g;
  ASSERT_EQ(g.error, "");
  EXPECT_FALSE(g.Shown("Pzb"));
  EXPECT_FALSE(g->world.CheatAccount);

  g.PressHome();
  ASSERT_EQ(g.ui().ModalHistory().size(), 1u);
  const platform::ModalRequest& notice = g.ui().ModalHistory()[0].request;
  EXPECT_EQ(notice.text, realm::kCheatNotice);
  EXPECT_EQ(notice.title, "作弊开启");
  EXPECT_EQ(notice.buttons, platform::MsgButtons::Ok);
  EXPECT_TRUE(g->world.CheatAccount);
  EXPECT_EQ(g->hero.M[20], "作弊");
  EXPECT_TRUE(g.Shown("Pzb"));

  for (bool shown : {false, true, false}) {
    g.PressHome();
    EXPECT_EQ(g.Shown("Pzb"), shown);
  }
  EXPECT_EQ(g.NoticesShown(), 1);
  EXPECT_TRUE(g->world.CheatAccount);
}

TEST(CheatMode, ACharacterLoadedAsCheaterGetsNoNotice) {
  CheatGame g;
  g->world.CheatAccount = true;  // as the load sets it from the mark
  g->hero.M[20] = "作弊";
  g.PressHome();
  EXPECT_EQ(g.NoticesShown(), 0);
  EXPECT_TRUE(g.Shown("Pzb"));
}

TEST(CheatMode, HomeDoesNothingBeforeACharacterIsLoaded) {
  CheatGame g;
  g->hero.ID.clear();
  g.PressHome();
  EXPECT_EQ(g.NoticesShown(), 0);
  EXPECT_FALSE(g->world.CheatAccount);
  EXPECT_FALSE(g.Shown("Pzb"));
}

TEST(CheatMode, TheCommandBoxIsHiddenAndWhileShownOnlyHomeIsHeard) {
  CheatGame g;
  EXPECT_FALSE(g.Shown("GameCommand"));
  EXPECT_EQ(g.Get("GameCommand").Kind(), platform::ControlKind::TextBox);
  g.Get("GameCommand").visible = true;
  g->hero.Items[11].Name = "金创药";  // belt key 1 would use it
  g.ui().PressKey(Key::D1);
  g.ui().PressKey(Key::F12);  // the quit question
  g.ui().PressKey(Key::R);
  EXPECT_EQ(g->hero.Items[11].Name, "金创药");
  EXPECT_FALSE(g->world.LeftHeld);
  EXPECT_TRUE(g.ui().ModalHistory().empty());
  g.PressHome();
  EXPECT_TRUE(g->world.CheatAccount);
  EXPECT_TRUE(g.Shown("Pzb"));
}

TEST(CheatMode, KeysTypedIntoThePanelsFieldsDoNotReachTheGame) {
  CheatGame g;
  g.PressHome();
  const size_t boxes = g.ui().ModalHistory().size();
  g->hero.Items[11].Name = "金创药";
  for (const char* field : {"Citem", "Cchange", "Tcc", "Cmap"}) {
    SCOPED_TRACE(field);
    g.TypeInto(field, "1");
    g.ui().PressKey(Key::D1);
    g.ui().PressKey(Key::F12);
    g.ui().PressKey(Key::R);
    EXPECT_EQ(g->hero.Items[11].Name, "金创药");
    EXPECT_FALSE(g->world.LeftHeld);
    EXPECT_EQ(g.ui().ModalHistory().size(), boxes);
  }
  g.PressHome();  // Home is still heard, and with the panel hidden the keys are the game's again
  EXPECT_FALSE(g.Shown("Pzb"));
  g.ui().PressKey(Key::R);
  EXPECT_TRUE(g->world.LeftHeld);
}

TEST(CheatMode, InvisibilityIsRenewedOnceASecondWhileTicked) {
  CheatGame g;
  g.PressHome();
  ASSERT_TRUE(g.Click("Lys"));
  EXPECT_TRUE(g->combat.GmInvisible);
  EXPECT_EQ(g->hero.InvisibleTime, 0) << "only the timer sets it";
  g.clock->Advance(1000);
  g.ui().RunTimers();
  EXPECT_EQ(g->hero.InvisibleTime, 9999);

  ASSERT_TRUE(g.Click("Lys"));
  EXPECT_FALSE(g->combat.GmInvisible);
  g->hero.InvisibleTime = 7;
  g.clock->Advance(1000);
  g.ui().RunTimers();
  EXPECT_EQ(g->hero.InvisibleTime, 7);
}

}  // namespace
}  // namespace gm_test
