// The two sound players over the recording sound service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound.h"
#include "support/headless_game.h"

namespace {

using platform::AudioCall;
using platform::AudioOp;
using testsupport::HeadlessGame;
using testsupport::WriteTestWave;

// Plays sounds by game path through PlaySoundEffect and PlayWav and checks what reached the
// recording audio service. Effects go through numbered aliases in rotation, so their tests compare
// the order of close, open and play calls. PlayWav has a single voice, so its tests look at which
// file is playing now. The fixture fills a Sound folder with small waves first, and each test adds
// or omits files to reach the failing cases.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    // The member h is declared last but is already constructed when this body runs, so its folder
    // exists by now.
    for (const char* name : {"按键1.wav", "钱.wav", "剑击.wav", "HP恢复.Wav"}) WriteTestWave(folder() / "Sound" / name);
  }
  std::filesystem::path folder() const { return h.folder.path(); }
  std::filesystem::path SoundFile(const std::string& name) const { return folder() / "Sound" / name; }
  // (op, alias) of every recorded effect call, for comparing orders.
  std::vector<std::string> EffectOrder() const {
    std::vector<std::string> out;
    for (const AudioCall& c : h.audio->Calls()) {
      switch (c.op) {
        case AudioOp::CloseEffect: out.push_back("close " + c.alias); break;
        // A failed open is kept as "fail", so a test can tell it from an effect that was never
        // asked for.
        case AudioOp::OpenEffect: out.push_back(std::string(c.ok ? "open " : "fail ") + c.alias); break;
        case AudioOp::PlayEffect: out.push_back("play " + c.alias); break;
        // PlayWav calls carry no alias here, because that player does not take part in the
        // rotation.
        case AudioOp::PlayWav: out.push_back("wav"); break;
      }
    }
    return out;
  }
  HeadlessGame h;
};

TEST_F(SoundTest, TenEffectsRotateTheNineAliasesAndTheTenthClosesTheFirst) {
  for (int i = 0; i < 10; ++i) realm::PlaySoundEffect(h.game, "Sound\\剑击.wav");
  std::vector<std::string> expected;
  // The rotation starts at 1, runs up to 8, wraps to 0 and only then comes back to 1. Each step
  // closes its alias before opening it, even when the alias has never been used.
  for (const char* a : {"1", "2", "3", "4", "5", "6", "7", "8", "0", "1"}) {
    expected.push_back(std::string("close ") + a);
    expected.push_back(std::string("open ") + a);
    expected.push_back(std::string("play ") + a);
  }
  EXPECT_EQ(EffectOrder(), expected);
  EXPECT_EQ(h.game.sound.LastSoundChannel, 1);
  // After the tenth, nine aliases hold a sound: the first one's was closed and reopened.
  EXPECT_EQ(h.audio->OpenAliases().size(), 9u);
}

TEST_F(SoundTest, AMissingEffectFileClosesItsAliasAndPlaysNothing) {
  realm::PlaySoundEffect(h.game, "Sound\\剑击.wav");
  realm::PlaySoundEffect(h.game, "Sound\\没有.wav");
  realm::PlaySoundEffect(h.game, "Sound\\剑击.wav");
  // The missing file still uses up its turn: alias 2 is closed and fails to open, no play follows,
  // and the next effect moves on to 3 instead of retrying 2.
  EXPECT_EQ(EffectOrder(), (std::vector<std::string>{"close 1", "open 1", "play 1", "close 2", "fail 2", "close 3",
                                                     "open 3", "play 3"}));
  EXPECT_EQ(h.audio->OpenAliases().count("2"), 0u);
}

TEST_F(SoundTest, AChannelMaximumOfZeroBecomesOne) {
  h.game.sound.SoundChannelMax = 0;
  for (int i = 0; i < 4; ++i) realm::PlaySoundEffect(h.game, "Sound\\剑击.wav");
  EXPECT_EQ(h.game.sound.SoundChannelMax, 1);
  std::vector<std::string> plays;
  for (const AudioCall& c : h.audio->Calls())
    if (c.op == AudioOp::PlayEffect) plays.push_back(c.alias);
  // The maximum is the highest channel number, not a count. With 1 there are two aliases, so four
  // effects give 1, 0, 1, 0.
  EXPECT_EQ(plays, (std::vector<std::string>{"1", "0", "1", "0"}));
}

TEST_F(SoundTest, ASecondClickCutsOffTheFirst) {
  realm::PlayWav(h.game, "Sound\\按键1.wav");
  EXPECT_EQ(h.audio->WavPlaying(), SoundFile("按键1.wav"));
  realm::PlayWav(h.game, "Sound\\钱.wav");
  EXPECT_EQ(h.audio->WavPlaying(), SoundFile("钱.wav"));
  EXPECT_EQ(h.audio->WavsPlayed(), (std::vector<std::filesystem::path>{SoundFile("按键1.wav"), SoundFile("钱.wav")}));
}

TEST_F(SoundTest, FileNamesAreFoundWhateverTheirLetterCase) {
  // Written "HP恢复.Wav" on disk, asked for in other spellings; the folder too.
  for (const char* asked : {"Sound\\HP恢复.Wav", "sound\\hp恢复.wav", "SOUND\\Hp恢复.WAV"}) {
    // Without clearing, the effects of earlier spellings would still be listed and the comparison
    // with a single file would fail.
    h.audio->ClearCalls();
    realm::PlayWav(h.game, asked);
    EXPECT_EQ(h.audio->WavPlaying(), SoundFile("HP恢复.Wav")) << asked;
    realm::PlaySoundEffect(h.game, asked);
    EXPECT_EQ(h.audio->EffectsPlayed(), std::vector<std::filesystem::path>{SoundFile("HP恢复.Wav")}) << asked;
  }
}

TEST_F(SoundTest, ASoundFileThatAppearsLaterIsFoundWhateverItsCase) {
  // Both players, each with its own file: what one remembers must not hide the other's.
  struct Player {
    const char* asked;
    const char* on_disk;
    // Both players must keep exactly this signature to fit the table; the lambdas fit the next
    // field because they capture nothing.
    void (*play)(realm::Game&, std::string_view);
    std::vector<std::filesystem::path> (*played)(const platform::RecordingAudio&);
  };
  const Player players[] = {
      {"Sound\\新.wav", "新.WAV", realm::PlaySoundEffect,
       [](const platform::RecordingAudio& a) { return a.EffectsPlayed(); }},
      {"Sound\\新曲.wav", "新曲.Wav", realm::PlayWav, [](const platform::RecordingAudio& a) { return a.WavsPlayed(); }},
  };
  for (const Player& p : players) {
    SCOPED_TRACE(p.asked);
    h.audio->ClearCalls();
    p.play(h.game, p.asked);
    // This first request comes before the file exists. It must play nothing, and the failed lookup
    // must not be remembered as final, or the requests after the file is written would stay
    // silent.
    EXPECT_TRUE(p.played(*h.audio).empty());
    WriteTestWave(SoundFile(p.on_disk));
    // Found once, the same file keeps playing.
    for (int i = 0; i < 2; ++i) p.play(h.game, p.asked);
    // Parentheses matter here: this is the count constructor, giving two equal paths, one for each
    // repeat.
    EXPECT_EQ(p.played(*h.audio), (std::vector<std::filesystem::path>(2, SoundFile(p.on_disk))));
  }
}

TEST_F(SoundTest, AMissingOrBrokenWaveIsSilentAndStillCutsTheOldSound) {
  // Four bytes are only the start of a wave header, so the file is found but cannot be played.
  testsupport::WriteTestFile(folder() / "Sound" / "坏.wav", "RIFF");
  // In order: an absent file, a broken one, a path that climbs out of the program folder, and an
  // empty name.
  for (const char* bad : {"Sound\\没有.wav", "Sound\\坏.wav", "..\\Sound\\钱.wav", ""}) {
    // Restarted on every pass, so that there is a sound to cut off; otherwise the check would hold
    // trivially after the first bad name.
    realm::PlayWav(h.game, "Sound\\钱.wav");
    realm::PlayWav(h.game, bad);
    EXPECT_TRUE(h.audio->WavPlaying().empty()) << bad;
  }
}

TEST(SoundWithoutService, PlayersDoNothing) {
  testsupport::ScratchFolder folder;
  // Only the program folder is filled in, so there is no audio service. The test passes if both
  // players simply return.
  realm::Services none;
  none.program_folder = folder.path();
  realm::Game game(none);
  realm::PlayWav(game, "Sound\\钱.wav");
  realm::PlaySoundEffect(game, "Sound\\剑击.wav");
  SUCCEED();
}

}  // namespace
