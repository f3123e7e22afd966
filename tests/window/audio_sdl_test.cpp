// The SDL sound service: silent without a device, playing through SDL_mixer with one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio_sdl.h"
#include "support/headless_game.h"

namespace {

class SdlAudioTest : public ::testing::Test {
 protected:
  SdlAudioTest() {
    testsupport::WriteTestWave(folder.path() / "a.wav");
    testsupport::WriteTestFile(folder.path() / "broken.wav", "RIFF....WAVEjunk");
  }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
  // Every call on a service, none of which may fail loudly.
  void PlayEverything(platform::Audio& audio) {
    audio.PlayWav(folder.path() / "a.wav");
    audio.PlayWav(folder.path() / "missing.wav");
    audio.CloseEffect("0");
    audio.PlayEffect("7");
    for (int i = 0; i < 12; ++i) {
      const std::string alias = std::to_string(i % 9);
      audio.CloseEffect(alias);
      if (audio.OpenEffect(folder.path() / "a.wav", alias)) audio.PlayEffect(alias);
    }
  }
  testsupport::ScratchFolder folder;
};

TEST_F(SdlAudioTest, WithoutADeviceTheServiceIsSilentAndHarmless) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  std::unique_ptr<platform::Audio> audio = platform::OpenSdlAudio(&error);
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(error.empty());
  PlayEverything(*audio);
  EXPECT_FALSE(audio->OpenEffect(folder.path() / "a.wav", "1"));
}

TEST_F(SdlAudioTest, OnADevicePlaysReadableWavesAndRefusesOthers) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  std::unique_ptr<platform::Audio> audio = platform::OpenSdlAudio(&error);
  ASSERT_NE(audio, nullptr);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_TRUE(audio->OpenEffect(folder.path() / "a.wav", "1"));
  audio->PlayEffect("1");
  EXPECT_FALSE(audio->OpenEffect(folder.path() / "missing.wav", "2"));
  EXPECT_FALSE(audio->OpenEffect(folder.path() / "broken.wav", "3"));
  audio->PlayEffect("2");  // holds nothing: nothing happens
  PlayEverything(*audio);
  // A second service after the first is gone opens the device again.
  audio.reset();
  audio = platform::OpenSdlAudio(&error);
  EXPECT_TRUE(audio->OpenEffect(folder.path() / "a.wav", "0"));
}

TEST_F(SdlAudioTest, TheMachinesOwnDeviceOpensOrStaysSilentWithoutHanging) {
  unsetenv("SDL_AUDIODRIVER");
  std::string error;
  std::unique_ptr<platform::Audio> audio = platform::OpenSdlAudio(&error);
  ASSERT_NE(audio, nullptr);
  PlayEverything(*audio);
  // Either way a missing file is refused.
  EXPECT_FALSE(audio->OpenEffect(folder.path() / "missing.wav", "4"));
  EXPECT_EQ(audio->OpenEffect(folder.path() / "a.wav", "4"), error.empty()) << error;
}

}  // namespace
