/*
 * Plays scenario files with the headless program and judges each run by its exit status, its log
 * and the JSON dumps it leaves in the output folder. Each test works in its own temporary folder,
 * with a game folder beside one output folder per run. The runs go through one helper with a fixed
 * seed, which is what allows whole dumps to be compared as text. Saving is checked by continuing
 * in the same game folder, and repeatability by replaying on a copy taken before the first run.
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
  // The seed must stay the same for all runs of a test, or two dumps of the same steps could
  // differ by chance.
  return testsupport::RunScenario(folder, scenario, out, 7);
}

TEST(Scenario, TitleToMenuDumpsTheSameStateTwice) {
  const fs::path root = FreshTempFolder("realm-scenario");
  fs::create_directories(root / "game");
  fs::path scenario = SourcePath("tests/integration/scenarios/title_to_menu.txt");
  ASSERT_EQ(RunScenario(root / "game", scenario, root / "a"), 0) << ReadText(root / "a/log.txt");
  ASSERT_EQ(RunScenario(root / "game", scenario, root / "b"), 0) << ReadText(root / "b/log.txt");
  std::string a = ReadText(root / "a/state.json"), b = ReadText(root / "b/state.json");
  // Two empty texts would also be equal, so this check gives the comparison after it a meaning.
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
  std::ofstream(root / "worse.txt") << "jump 3\n";
  EXPECT_NE(RunScenario(root / "game", root / "worse.txt", root / "out"), 0);
  EXPECT_NE(ReadText(root / "out/log.txt").find("unknown step 'jump'"), std::string::npos);
  fs::remove_all(root);
}

// Files that include others and state expectations: each bad one ends the run with a message
// naming the file and line at fault, a reading error before the game starts (2), a failed
// expectation when the step runs (3).
TEST(Scenario, IncludesAndExpectationsThatFailNameTheirFileAndLine) {
  const fs::path root = FreshTempFolder("realm-scenario-expect");
  fs::create_directories(root / "game");
  fs::create_directories(root / "parts");
  const std::string menu = "include " + fs::absolute(SourcePath("tests/support/scenarios/to_menu.txt")).string() + "\n";
  struct Case {
    const char* name;
    std::string main;  // main.txt
    std::string part;  // parts/part.txt
    int status;
    std::string message;
  };
  const Case cases[] = {
      {"loop", "turns 1\ninclude parts/part.txt\n", "include ../main.txt\n", 2,
       "part.txt line 1: '../main.txt' is already being read (an include loop) (included from"},
      {"self", "include main.txt\n", "", 2, "main.txt line 1: 'main.txt' is already being read"},
      {"missing", "turns 1\ninclude parts/none.txt\n", "", 2, "main.txt line 2: cannot read 'parts/none.txt'"},
      {"bad step in a part", "include parts/part.txt\n", "turns 1\njump\n", 2,
       "part.txt line 2: unknown step 'jump' (included from"},
      {"no comparison", "expect hero.Level == 3\n", "", 2, "main.txt line 1: '==' is no comparison"},
      {"empty key", "expect hero..Level = 3\n", "", 2, "main.txt line 1: 'hero..Level' is not a dump path"},
      {"order of a text", "expect hero.ID < 张三\n", "", 2, "main.txt line 1: '<' compares whole numbers"},
      {"too few words", "expect hero.Level =\n", "", 2, "main.txt line 1: 'expect' takes 3 arguments"},
      {"wrong value", menu + "expect world.MainMap = 0\nexpect world.Running = false\n", "", 3,
       "main.txt line 3 (expect): world.Running is true, expected = false"},
      {"wrong order", menu + "expect windows.boxes != x\nexpect world.Difficulty > 5\n", "", 3,
       "main.txt line 3 (expect): world.Difficulty is "},
      {"no such key", menu + "expect world.NoSuchKey = 1\n", "", 3,
       "main.txt line 2 (expect): the dump has no 'world.NoSuchKey'"},
      {"a text in a part", "include parts/part.txt\n",
       menu + "expect world.Running has tru\nexpect world.Running has x\n", 3,
       "part.txt line 3 (expect): world.Running is true, expected has x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both files are rewritten on each pass, so a case with an empty part does not see the text of
    // the case before. Binary mode keeps the line ends as written.
    std::ofstream(root / "main.txt", std::ios::binary) << c.main;
    std::ofstream(root / "parts/part.txt", std::ios::binary) << c.part;
    EXPECT_EQ(RunScenario(root / "game", root / "main.txt", root / "out"), c.status);
    const std::string log = ReadText(root / "out/log.txt");
    EXPECT_NE(log.find(c.message), std::string::npos) << log;
  }
  fs::remove_all(root);
}

// The "hero" object of a dump, without the position (a continued game starts on the return
// point, wherever the hero was saved).
std::string HeroWithoutPosition(const std::string& dump) {
  const size_t start = dump.find("\"hero\"");
  // The hero's object ends where the next section begins.
  const size_t end = std::min(dump.find("\"monsters\"", start), dump.find("\"windows\"", start));
  // npos is the largest size_t, so the minimum picks whichever following section comes first and
  // is npos only when neither is found. Such a dump, or one without a hero, gives an empty text.
  if (start == std::string::npos || end == std::string::npos) return {};
  std::string hero = dump.substr(start, end - start);
  const size_t at = hero.find("\"Position\"");
  // Removes from the key through the line end, counting on the value standing on the same line. If
  // no line end follows, npos + 1 wraps to 0 and the count becomes huge, so the rest of the text
  // is erased.
  if (at != std::string::npos) hero.erase(at, hero.find('\n', at) + 1 - at);
  return hero;
}

TEST(Scenario, ANewCharacterIsSavedAndContinuedWithTheSameState) {
  const fs::path root = FreshTempFolder("realm-scenario-new");
  ASSERT_TRUE(RunWorldBuild(SourcePath("world"), root / "game", root / "world.txt")) << ReadText(root / "world.txt");
  // Copied before the first run, because that run saves a character into the game folder and the
  // replay needs the untouched world.
  fs::copy(root / "game", root / "again", fs::copy_options::recursive);
  fs::path made = SourcePath("tests/integration/scenarios/new_character.txt");
  fs::path continued = SourcePath("tests/integration/scenarios/continue_character.txt");

  ASSERT_EQ(RunScenario(root / "game", made, root / "a"), 0) << ReadText(root / "a/log.txt");
  // The file states who was saved, what he wears and the difficulty.
  const std::string saved = ReadText(root / "a/saved.json");

  // The same steps on a fresh copy give the same dump.
  ASSERT_EQ(RunScenario(root / "again", made, root / "b"), 0) << ReadText(root / "b/log.txt");
  EXPECT_EQ(ReadText(root / "b/saved.json"), saved);

  // Runs in the folder the first run saved into, since the character to continue is there.
  ASSERT_EQ(RunScenario(root / "game", continued, root / "c"), 0) << ReadText(root / "c/log.txt");
  const std::string again = ReadText(root / "c/continued.json");
  // The helper returns an empty text when it finds no hero, and two of those would pass the
  // comparison below.
  EXPECT_FALSE(HeroWithoutPosition(saved).empty()) << saved;
  EXPECT_EQ(HeroWithoutPosition(again), HeroWithoutPosition(saved));
  fs::remove_all(root);
}

}  // namespace
