// The SDL sound service: silent without a device, playing through SDL_mixer with one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

TEST_F(SdlAudioTest, ASoundIsDecodedOnceAndPlaysAgainWithoutItsFile) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  std::unique_ptr<platform::Audio> audio = platform::OpenSdlAudio(&error);
  ASSERT_TRUE(error.empty()) << error;
  audio->PlayWav(folder.path() / "a.wav");
  ASSERT_TRUE(audio->OpenEffect(folder.path() / "a.wav", "1"));
  std::filesystem::remove(folder.path() / "a.wav");
  EXPECT_TRUE(audio->OpenEffect(folder.path() / "a.wav", "2")) << "kept from the first play";
  // A file that failed stays refused even once it appears: nothing is read twice.
  EXPECT_FALSE(audio->OpenEffect(folder.path() / "late.wav", "3"));
  testsupport::WriteTestWave(folder.path() / "late.wav");
  EXPECT_FALSE(audio->OpenEffect(folder.path() / "late.wav", "3"));
}

TEST_F(SdlAudioTest, TheBoundDropsTheOldestSoundNothingHolds) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const char* name : {"b.wav", "c.wav"}) testsupport::WriteTestWave(folder.path() / name);
  std::string error;
  // Room for less than one sound: every sound not in use is dropped as soon as another comes.
  std::unique_ptr<platform::Audio> audio = platform::OpenSdlAudio(&error, 1);
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_TRUE(audio->OpenEffect(folder.path() / "a.wav", "1"));
  audio->CloseEffect("1");                                       // stopped and let go: may be dropped
  ASSERT_TRUE(audio->OpenEffect(folder.path() / "b.wav", "2"));  // held by its alias: stays
  ASSERT_TRUE(audio->OpenEffect(folder.path() / "c.wav", "3"));
  for (const char* name : {"a.wav", "b.wav", "c.wav"}) std::filesystem::remove(folder.path() / name);
  EXPECT_FALSE(audio->OpenEffect(folder.path() / "a.wav", "4")) << "dropped: read again, and gone";
  EXPECT_TRUE(audio->OpenEffect(folder.path() / "b.wav", "5")) << "still held by alias 2";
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
