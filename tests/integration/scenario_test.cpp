#include <gtest/gtest.h>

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

}  // namespace
