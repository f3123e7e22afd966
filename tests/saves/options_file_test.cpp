// The options file: parsing, reading at game start, writing after each change.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/paths.h"
#include "saves/options_file.h"
#include "saves/options_panel.h"
#include "support/headless_game.h"

namespace {

using realm::OptionBox;
using testsupport::HeadlessGame;

TEST(ParseOptionsFile, KeepsEveryGoodValueAndLeavesOutOnlyTheBadOnes) {
  struct Case {
    const char* bytes;
    std::array<const char*, 8> boxes;  // "" for a value left out
    std::optional<long long> kept;
  };
  const Case cases[] = {
      {"1,0,0,0,1,0,0,0,0\r\n", {"1", "0", "0", "0", "1", "0", "0", "0"}, 0},
      {"0,0,0,0,0,0,0,0,0\r\n", {"0", "0", "0", "0", "0", "0", "0", "0"}, 0},
      {"2,1,2,1,0,0,1,1,-37", {"2", "1", "2", "1", "0", "0", "1", "1"}, -37},
      // Quoted fields and line breaks between values are the same field syntax.
      {"\"1\",\"1\"\r\n0,0,1,0,0,0,12\r\n", {"1", "1", "0", "0", "1", "0", "0", "0"}, 12},
      // Values past the ninth are not read.
      {"1,0,0,0,1,0,0,0,4,junk,9", {"1", "0", "0", "0", "1", "0", "0", "0"}, 4},
      // A byte-order mark written by an editor is passed over.
      {"\xEF\xBB\xBF"
       "0,1,0,0,1,0,0,0,5\r\n",
       {"0", "1", "0", "0", "1", "0", "0", "0"},
       5},
      {"", {"", "", "", "", "", "", "", ""}, std::nullopt},
      {"1,0,0,0,1,0,0,0", {"1", "0", "0", "0", "1", "0", "0", "0"}, std::nullopt},       // eight values
      {"1,0,0,0,1,0,0,0,\r\n", {"1", "0", "0", "0", "1", "0", "0", "0"}, std::nullopt},  // empty ninth
      {"1,0,3,0,1,0,0,0,0", {"1", "0", "", "0", "1", "0", "0", "0"}, 0},                 // no such box value
      {"1,0,x,0,1,0,1e30,0,0", {"1", "0", "", "0", "1", "0", "", "0"}, 0},
      {"1,0,-1,0,1,0,0,0,0", {"1", "0", "", "0", "1", "0", "0", "0"}, 0},
      {"1,0,0,0,1,0,0,0,abc", {"1", "0", "0", "0", "1", "0", "0", "0"}, std::nullopt},
      {"\xff\xfe\x00\x01", {"", "", "", "", "", "", "", ""}, std::nullopt},
  };
  for (const Case& c : cases) {
    const realm::OptionsFileValues v = realm::ParseOptionsFile(c.bytes);
    for (int i = 0; i < realm::kOptionBoxCount; ++i) EXPECT_EQ(v.box[i], c.boxes[i]) << c.bytes << " box " << i;
    EXPECT_EQ(v.kept, c.kept) << c.bytes;
  }
}

TEST(FormatOptionsFile, WritesTheBoxValuesAndTheKeptValueOnOneLine) {
  realm::Options o;
  EXPECT_EQ(realm::FormatOptionsFile(o), "1,0,0,0,1,0,0,0,0\r\n");
  o.BoxValue = {0, 2, 0, 1, 0, 0, 1, 0};
  o.Kept = 31;
  EXPECT_EQ(realm::FormatOptionsFile(o), "0,2,0,1,0,0,1,0,31\r\n");
}

class OptionsTest : public ::testing::Test {
 protected:
  OptionsTest() { testsupport::WriteTestWave(h.folder.path() / "Sound" / "按键1.wav"); }
  std::filesystem::path ConfigFile() const { return h.folder.path() / "Config.cfg"; }
  void WriteConfig(std::string_view text) { testsupport::WriteTestFile(ConfigFile(), text); }
  std::string ReadConfig() const {
    std::string s;
    platform::ReadWholeFile(ConfigFile(), s);
    return s;
  }
  size_t Clicks() const { return h.audio->WavsPlayed().size(); }
  HeadlessGame h;
  realm::Options& o = h.game.options;
};

TEST_F(OptionsTest, FlagsAreOffUntilTheFileIsRead) {
  realm::Options fresh;
  for (int i = 0; i < realm::kOptionBoxCount; ++i) EXPECT_FALSE(realm::OptionFlag(fresh, static_cast<OptionBox>(i)));
  EXPECT_EQ(fresh.BoxValue, (std::array<int, 8>{1, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(OptionsTest, AFileOfNineZerosGivesASilentGameWithoutDamageNumbersOrMinimap) {
  WriteConfig("0,0,0,0,0,0,0,0,0\r\n");
  realm::ReadOptions(h.game);
  for (int i = 0; i < realm::kOptionBoxCount; ++i) EXPECT_FALSE(realm::OptionFlag(o, static_cast<OptionBox>(i))) << i;
  EXPECT_EQ(o.BoxValue, (std::array<int, 8>{}));
  // The two boxes that changed from their designed state acted like clicks: no click sound
  // (sound is off), and the file was rewritten with what it already said.
  EXPECT_EQ(Clicks(), 0u);
  EXPECT_EQ(ReadConfig(), "0,0,0,0,0,0,0,0,0\r\n");
}

TEST_F(OptionsTest, ABoxValueOfTwoCountsAsOnAndIsWrittenBack) {
  WriteConfig("2,2,0,0,1,0,0,0,5\r\n");
  realm::ReadOptions(h.game);
  EXPECT_TRUE(o.SoundOn);
  EXPECT_TRUE(o.ShowAllMonsterHp);
  EXPECT_TRUE(o.ShowDamageNumbers);
  EXPECT_FALSE(o.ShowAllItemNames);
  EXPECT_EQ(o.BoxValue[0], 2);
  EXPECT_EQ(o.Kept, 5);
  // Both changed boxes sounded their click, sound being on.
  EXPECT_EQ(Clicks(), 2u);
  EXPECT_EQ(ReadConfig(), "2,2,0,0,1,0,0,0,5\r\n");
}

TEST_F(OptionsTest, AFileMatchingTheBoxesChangesNothingAndIsNotRewritten) {
  WriteConfig("1,0,0,0,1,0,0,0,7,extra");
  realm::ReadOptions(h.game);
  EXPECT_TRUE(o.SoundOn);
  EXPECT_TRUE(o.ShowDamageNumbers);
  EXPECT_EQ(o.Kept, 7);
  EXPECT_EQ(Clicks(), 0u);
  EXPECT_EQ(ReadConfig(), "1,0,0,0,1,0,0,0,7,extra");
  // The next change writes the kept value back.
  realm::SetOptionBoxValue(h.game, OptionBox::AutoItem, 1);
  EXPECT_EQ(ReadConfig(), "1,0,0,1,1,0,0,0,7\r\n");
}

TEST_F(OptionsTest, AMissingOrMalformedFileKeepsTheDesignedValuesUntilTheNextChange) {
  for (std::optional<std::string> file : {std::optional<std::string>{}, {"1,0,0"}, {"9,9,9"}}) {
    HeadlessGame g;
    if (file) testsupport::WriteTestFile(g.folder.path() / "Config.cfg", *file);
    realm::ReadOptions(g.game);
    EXPECT_TRUE(g.game.options.SoundOn);
    EXPECT_TRUE(g.game.options.ShowDamageNumbers);
    EXPECT_FALSE(g.game.options.AutoPickUp);
    EXPECT_FALSE(g.game.options.ShowMinimap);
    std::string s;
    EXPECT_EQ(platform::ReadWholeFile(g.folder.path() / "Config.cfg", s), file.has_value());
    if (file) {
      EXPECT_EQ(s, *file);
    }
    realm::SetOptionBoxValue(g.game, OptionBox::ShowId, 1);
    ASSERT_TRUE(platform::ReadWholeFile(g.folder.path() / "Config.cfg", s));
    EXPECT_EQ(s, "1,0,0,0,1,0,0,1,0\r\n");
    EXPECT_TRUE(g.game.options.ShowHeroName);
  }
}

TEST_F(OptionsTest, AFileWithSomeBadValuesKeepsTheGoodOnes) {
  // Sound off and minimap on are good values; the third box's 3 and a byte-order mark in front
  // used to throw all eight away.
  WriteConfig(
      "\xEF\xBB\xBF"
      "0,1,3,0,1,0,1,0,6\r\n");
  realm::ReadOptions(h.game);
  EXPECT_FALSE(o.SoundOn);
  EXPECT_TRUE(o.ShowAllMonsterHp);
  EXPECT_FALSE(o.ShowAllItemNames) << "the bad value keeps its designed state";
  EXPECT_TRUE(o.ShowMinimap);
  EXPECT_EQ(o.Kept, 6);
  EXPECT_EQ(ReadConfig(), "0,1,0,0,1,0,1,0,6\r\n") << "the changes were written back cleanly";
}

TEST_F(OptionsTest, AFailedWriteIsShownOnceAndTheNextGoodOneClearsIt) {
  // A folder where the file should be: the replacement cannot land, for any user.
  std::filesystem::create_directories(ConfigFile() / "blocked");
  auto failures = [this] {
    int n = 0;
    for (const auto& m : h.game.combat.Messages) n += m.Text == "设置无法保存：Config.cfg 无法写入" ? 1 : 0;
    return n;
  };
  realm::SetOptionBoxValue(h.game, OptionBox::ShowId, 1);
  realm::SetOptionBoxValue(h.game, OptionBox::FullHp, 1);
  EXPECT_TRUE(o.ShowHeroName) << "the option works for this run";
  EXPECT_EQ(failures(), 1);
  std::filesystem::remove_all(ConfigFile());
  realm::SetOptionBoxValue(h.game, OptionBox::FullItem, 1);
  EXPECT_EQ(ReadConfig(), "1,1,1,0,1,0,0,1,0\r\n");
  EXPECT_EQ(failures(), 1);
}

TEST_F(OptionsTest, TurningSoundOnClicksAndTurningItOffDoesNot) {
  realm::ReadOptions(h.game);  // no file: sound on
  realm::SetOptionBoxValue(h.game, OptionBox::GameMusic, 0);
  EXPECT_FALSE(o.SoundOn);
  EXPECT_EQ(Clicks(), 0u);
  realm::SetOptionBoxValue(h.game, OptionBox::FullItem, 1);  // another box, sound off: silent
  EXPECT_EQ(Clicks(), 0u);
  realm::SetOptionBoxValue(h.game, OptionBox::GameMusic, 1);
  EXPECT_TRUE(o.SoundOn);
  EXPECT_EQ(Clicks(), 1u);
  realm::SetOptionBoxValue(h.game, OptionBox::FullItem, 0);  // sound on: clicks
  EXPECT_EQ(Clicks(), 2u);
  EXPECT_EQ(ReadConfig(), "1,0,0,0,1,0,0,0,0\r\n");
}

TEST_F(OptionsTest, ClearingTheMagicLockDropsTheLockedTarget) {
  realm::SetOptionBoxValue(h.game, OptionBox::MgcLock, 1);
  h.game.hero_input.SpellTarget = 17;
  realm::SetOptionBoxValue(h.game, OptionBox::FullHp, 1);
  EXPECT_EQ(h.game.hero_input.SpellTarget, 17);
  realm::SetOptionBoxValue(h.game, OptionBox::MgcLock, 0);
  EXPECT_FALSE(o.MagicLock);
  EXPECT_EQ(h.game.hero_input.SpellTarget, 0);
}

}  // namespace
