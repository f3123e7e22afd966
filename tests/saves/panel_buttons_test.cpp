// The picture buttons on the bottom bar sound the key click before their panel's action, and
// stay silent with the sound off.
#include <gtest/gtest.h>

#include "saves_fixture.h"

namespace {

TEST(PanelButtons, TheBottomBarButtonsClickOnlyWithTheSoundOn) {
  for (bool sound : {true, false}) {
    savestest::SaveWorld w;
    w.game.options.SoundOn = sound;
    w.Get("PBkDown1").visible = true;
    for (const char* button : {"SysB1", "SysB2", "SysB3", "SysB4"}) {
      w.h.audio->ClearCalls();
      ASSERT_TRUE(w.h.ui->Click(button)) << button;
      int clicks = 0;
      for (const platform::AudioCall& call : w.h.audio->Calls())
        if (call.op == platform::AudioOp::PlayWav && call.file.filename() == "按键2.wav") ++clicks;
      EXPECT_EQ(clicks, sound ? 1 : 0) << button;
    }
  }
}

}  // namespace
