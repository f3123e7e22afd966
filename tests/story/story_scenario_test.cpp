// The demo world's story played from a new character to the ending, the lost jade included,
// and the harder difficulty it opens.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "support/dump_values.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::DumpValue;
using testsupport::FreshTempFolder;
using testsupport::ReadText;
using testsupport::RunScenario;
using testsupport::RunWorldBuild;
using testsupport::SourcePath;

constexpr int kSeed = 7;

std::string WithoutBlanks(const std::string& s) {
  std::string out;
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) out += c;
  return out;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// What one dump of the route must show.
struct Stage {
  const char* dump;
  const char* flags;  // the event flags that are set, blanks removed
  int jades_carried, jades_on_ground;
  const char* text;  // shown somewhere on screen (a dialog line), or ""
};

TEST(StoryScenario, ANewWarriorPlaysToTheEndingAndGetsTheLostJadeBack) {
  const fs::path root = FreshTempFolder("realm-story");
  ASSERT_TRUE(RunWorldBuild(SourcePath("world"), root / "game", root / "world.txt")) << ReadText(root / "world.txt");
  ASSERT_EQ(RunScenario(root / "game", SourcePath("tests/story/scenarios/story.txt"), root / "story", kSeed), 0)
      << ReadText(root / "story/log.txt");

  const std::string jade = "\"Name\": \"镇墓玉石\"";
  const Stage stages[] = {
      {"chief.json", R"({"19":1})", 0, 0, "古墓里的金魔"},
      {"armed.json", R"({"19":1})", 0, 0, ""},
      {"golden.json", R"({"19":1,"30":1})", 0, 0, "新月岛牛魔王"},
      {"boatman.json", R"({"19":1,"30":1})", 0, 0, "你要去新月岛吗"},
      {"island.json", R"({"19":1,"30":1})", 0, 0, ""},
      {"cave.json", R"({"19":1,"30":1})", 0, 0, ""},
      {"king.json", R"({"19":1,"30":1,"33":1})", 0, 0, ""},
      // The jade lies where the king fell; the hero leaves without it and it is gone with the map.
      {"fallen.json", R"({"19":1,"30":1,"33":1})", 0, 1, ""},
      {"left.json", R"({"19":1,"30":1,"33":1})", 0, 0, ""},
      // Coming back, the cave gives it again.
      {"back.json", R"({"19":1,"30":1,"33":1})", 1, 0, ""},
      {"jade.json", R"({"19":1,"30":1,"33":1})", 1, 0, "你找回了镇墓玉石"},
      // The ending: the jade handed over, every flag but 20 cleared and 20 opening hard.
      {"ending.json", R"({"20":1})", 0, 0, ""},
  };
  for (const Stage& s : stages) {
    SCOPED_TRACE(s.dump);
    const std::string dump = ReadText(root / "story" / s.dump);
    ASSERT_FALSE(dump.empty()) << "not written";
    const std::string hero = DumpValue(dump, "hero");
    EXPECT_EQ(WithoutBlanks(DumpValue(hero, "EventFlags")), s.flags);
    EXPECT_EQ(Count(DumpValue(hero, "Items"), jade), s.jades_carried);
    EXPECT_EQ(Count(DumpValue(dump, "ground"), jade), s.jades_on_ground);
    if (*s.text != '\0') {
      EXPECT_NE(dump.find(s.text), std::string::npos) << "the dialog does not say " << s.text;
    }
  }
  // The ending sends the hero home healed and shows its pictures without the frame (the file
  // states where he is shown, the maps of each stage, his sword and his money).
  const std::string ending = ReadText(root / "story/ending.json");
  const std::string hero = DumpValue(ending, "hero");
  EXPECT_EQ(DumpValue(hero, "HP"), DumpValue(hero, "HpMax"));
  EXPECT_EQ(ending.find("\"name\": \"PbkUp\""), std::string::npos) << "the frame pictures still show";

  // Continued afterwards, the hard difficulty is open and starts the story again.
  ASSERT_EQ(RunScenario(root / "game", SourcePath("tests/story/scenarios/after_ending.txt"), root / "after", kSeed), 0)
      << ReadText(root / "after/log.txt");
  const std::string hard = ReadText(root / "after/hard.json");
  EXPECT_EQ(WithoutBlanks(DumpValue(DumpValue(hard, "hero"), "EventFlags")), R"({"19":1,"20":1})");
  fs::remove_all(root);
}

}  // namespace
