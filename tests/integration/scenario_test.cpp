#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

fs::path Bin(const char* name) {
  const char* dir = std::getenv("REALM_BIN_DIR");
  return fs::path(dir ? dir : ".") / name;
}

fs::path Source(const char* rel) {
  const char* dir = std::getenv("REALM_SOURCE_DIR");
  return fs::path(dir ? dir : ".") / rel;
}

// Runs a scenario headless in a fresh folder; returns the exit status.
int RunScenario(const fs::path& folder, const fs::path& scenario, const fs::path& out) {
  fs::create_directories(out);
  std::string cmd = Bin("realm-scenario").string() + " --seed 7 --out '" + out.string() + "' '" +
                    folder.string() + "' '" + scenario.string() + "' > '" +
                    (out / "log.txt").string() + "' 2>&1";
  return std::system(cmd.c_str());
}

TEST(Scenario, TitleToMenuDumpsTheSameStateTwice) {
  fs::path root = fs::temp_directory_path() / ("realm-scenario-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "game");
  fs::path scenario = Source("tests/integration/scenarios/title_to_menu.txt");
  ASSERT_EQ(RunScenario(root / "game", scenario, root / "a"), 0) << ReadFile(root / "a/log.txt");
  ASSERT_EQ(RunScenario(root / "game", scenario, root / "b"), 0) << ReadFile(root / "b/log.txt");
  std::string a = ReadFile(root / "a/state.json"), b = ReadFile(root / "b/state.json");
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, b);
  EXPECT_NE(a.find("\"Form1\""), std::string::npos) << a;
  fs::remove_all(root);
}

TEST(Scenario, ABadStepNamesItsLine) {
  fs::path root = fs::temp_directory_path() / ("realm-scenario-bad-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root / "game");
  std::ofstream(root / "bad.txt") << "turns 2\nclick NoSuchControl\n";
  EXPECT_NE(RunScenario(root / "game", root / "bad.txt", root / "out"), 0);
  EXPECT_NE(ReadFile(root / "out/log.txt").find("line 2"), std::string::npos);
  std::ofstream(root / "worse.txt") << "jump 3\n";
  EXPECT_NE(RunScenario(root / "game", root / "worse.txt", root / "out"), 0);
  EXPECT_NE(ReadFile(root / "out/log.txt").find("unknown step 'jump'"), std::string::npos);
  fs::remove_all(root);
}

// Builds the demo world's data folder with the world builder; false when that fails.
bool BuildWorld(const fs::path& folder, const fs::path& log) {
  std::string cmd = Bin("worldgen").string() + " build '" + folder.string() + "' --world '" +
                    Source("world").string() + "' --minimal-art > '" + log.string() + "' 2>&1";
  return std::system(cmd.c_str()) == 0;
}

// The "hero" object of a dump, without the position (a continued game starts on the return
// point, wherever the hero was saved).
std::string HeroWithoutPosition(const std::string& dump) {
  const size_t start = dump.find("\"hero\"");
  // The hero's object ends where the next section begins.
  const size_t end = std::min(dump.find("\"monsters\"", start), dump.find("\"windows\"", start));
  if (start == std::string::npos || end == std::string::npos) return {};
  std::string hero = dump.substr(start, end - start);
  const size_t at = hero.find("\"Position\"");
  if (at != std::string::npos) hero.erase(at, hero.find('\n', at) + 1 - at);
  return hero;
}

TEST(Scenario, ANewCharacterIsSavedAndContinuedWithTheSameState) {
  fs::path root = fs::temp_directory_path() / ("realm-scenario-new-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  ASSERT_TRUE(BuildWorld(root / "game", root / "world.txt")) << ReadFile(root / "world.txt");
  fs::copy(root / "game", root / "again", fs::copy_options::recursive);
  fs::path made = Source("tests/integration/scenarios/new_character.txt");
  fs::path continued = Source("tests/integration/scenarios/continue_character.txt");

  ASSERT_EQ(RunScenario(root / "game", made, root / "a"), 0) << ReadFile(root / "a/log.txt");
  const std::string saved = ReadFile(root / "a/saved.json");
  EXPECT_NE(saved.find("\"ID\": \"张三\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"Name\": \"布衣\""), std::string::npos) << "the clothes are worn again";
  EXPECT_NE(saved.find("\"Difficulty\": 1"), std::string::npos);

  // The same steps on a fresh copy give the same dump.
  ASSERT_EQ(RunScenario(root / "again", made, root / "b"), 0) << ReadFile(root / "b/log.txt");
  EXPECT_EQ(ReadFile(root / "b/saved.json"), saved);

  ASSERT_EQ(RunScenario(root / "game", continued, root / "c"), 0) << ReadFile(root / "c/log.txt");
  const std::string again = ReadFile(root / "c/continued.json");
  EXPECT_FALSE(HeroWithoutPosition(saved).empty()) << saved;
  EXPECT_EQ(HeroWithoutPosition(again), HeroWithoutPosition(saved));
  EXPECT_NE(again.find("\"Position\": \"12,12\""), std::string::npos) << "on the return point";
  fs::remove_all(root);
}

}  // namespace
