/*
 * Plays scripted scenario files through the game and judges each run by what it leaves behind: the
 * returned code, log.txt and the JSON state dumps. Every test works in its own temporary folder,
 * with the game data in one subfolder and the output of each run in another, and removes the
 * folder at its end. Playing the same steps twice shows that a run can be repeated exactly.
 * Playing a second scenario on a game folder that an earlier run has used shows that a saved
 * character can be continued.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;

using testsupport::FreshTempFolder;
using testsupport::ReadText;
using testsupport::RunWorldBuild;
using testsupport::SourcePath;

// The steps of a scenario file played headless with the seed these tests use.
int RunScenario(const fs::path& folder, const fs::path& scenario, const fs::path& out) {
  // Every run here gets the same seed, 7; the tests that compare two dumps text for text rely on
  // it.
  return testsupport::RunScenario(folder, scenario, out, 7);
}

TEST(Scenario, TitleToMenuDumpsTheSameStateTwice) {
  const fs::path root = FreshTempFolder("realm-scenario");
  // The game folder stays empty: this scenario gets by without a built world, unlike the
  // new-character test below.
  fs::create_directories(root / "game");
  fs::path scenario = SourcePath("tests/integration/scenarios/title_to_menu.txt");
  ASSERT_EQ(RunScenario(root / "game", scenario, root / "a"), 0) << ReadText(root / "a/log.txt");
  ASSERT_EQ(RunScenario(root / "game", scenario, root / "b"), 0) << ReadText(root / "b/log.txt");
  std::string a = ReadText(root / "a/state.json"), b = ReadText(root / "b/state.json");
  // Two empty dumps would compare equal, so the first one must be shown to hold something.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a.find("\"Form1\""), std::string::npos) << a;
  fs::remove_all(root);
}

TEST(Scenario, ABadStepNamesItsLine) {
  const fs::path root = FreshTempFolder("realm-scenario-bad");
  fs::create_directories(root / "game");
  std::ofstream(root / "bad.txt") << "turns 2\nclick NoSuchControl\n";
  EXPECT_NE(RunScenario(root / "game", root / "bad.txt", root / "out"), 0);
  EXPECT_NE(ReadText(root / "out/log.txt").find("line 2"), std::string::npos);
  // This run writes into the same out folder as the one before. The text looked for names jump,
  // which the first script does not contain, so an old log cannot satisfy the check.
  std::ofstream(root / "worse.txt") << "jump 3\n";
  EXPECT_NE(RunScenario(root / "game", root / "worse.txt", root / "out"), 0);
  EXPECT_NE(ReadText(root / "out/log.txt").find("unknown step 'jump'"), std::string::npos);
  fs::remove_all(root);
}

// The "hero" object of a dump, without the position (a continued game starts on the return
// point, wherever the hero was saved).
std::string HeroWithoutPosition(const std::string& dump) {
  // A dump without a hero gives npos here, and searching from npos finds nothing, so the check
  // below returns an empty string. If just one of the two section names is missing, std::min still
  // picks the other, because npos is the largest size_t.
  const size_t start = dump.find("\"hero\"");
  // The hero's object ends where the next section begins.
  const size_t end = std::min(dump.find("\"monsters\"", start), dump.find("\"windows\"", start));
  if (start == std::string::npos || end == std::string::npos) return {};
  std::string hero = dump.substr(start, end - start);
  const size_t at = hero.find("\"Position\"");
  // Erases up to and including the newline. With no newline after it, npos + 1 wraps to 0, the
  // count becomes huge, and erase stops at the end of the string.
  if (at != std::string::npos) hero.erase(at, hero.find('\n', at) + 1 - at);
  return hero;
}

TEST(Scenario, ANewCharacterIsSavedAndContinuedWithTheSameState) {
  const fs::path root = FreshTempFolder("realm-scenario-new");
  ASSERT_TRUE(RunWorldBuild(SourcePath("world"), root / "game", root / "world.txt")) << ReadText(root / "world.txt");
  // Copied before the first run, because that run saves its character into game and the repeat has
  // to start without one.
  fs::copy(root / "game", root / "again", fs::copy_options::recursive);
  fs::path made = SourcePath("tests/integration/scenarios/new_character.txt");
  fs::path continued = SourcePath("tests/integration/scenarios/continue_character.txt");

  ASSERT_EQ(RunScenario(root / "game", made, root / "a"), 0) << ReadText(root / "a/log.txt");
  const std::string saved = ReadText(root / "a/saved.json");
  EXPECT_NE(saved.find("\"ID\": \"张三\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"Name\": \"布衣\""), std::string::npos) << "the clothes are worn again";
  EXPECT_NE(saved.find("\"Difficulty\": 1"), std::string::npos);

  // The same steps on a fresh copy give the same dump.
  ASSERT_EQ(RunScenario(root / "again", made, root / "b"), 0) << ReadText(root / "b/log.txt");
  EXPECT_EQ(ReadText(root / "b/saved.json"), saved);

  ASSERT_EQ(RunScenario(root / "game", continued, root / "c"), 0) << ReadText(root / "c/log.txt");
  const std::string again = ReadText(root / "c/continued.json");
  // Two failed cuts would both be empty and compare equal, so the cut from the saved dump must
  // hold text before the next line means anything.
  EXPECT_FALSE(HeroWithoutPosition(saved).empty()) << saved;
  EXPECT_EQ(HeroWithoutPosition(again), HeroWithoutPosition(saved));
  EXPECT_NE(again.find("\"Position\": \"12,12\""), std::string::npos) << "on the return point";
  fs::remove_all(root);
}

}  // namespace
