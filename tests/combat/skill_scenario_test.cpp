// Learning, binding and casting as a player does it, on the demo world: the skill panel's
// question, the key bar, the function key and the right button on the game screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

bool Has(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }

TEST(SkillScenario, AWizardLearnsBindsAndCastsTheLightning) {
  const fs::path root = fs::temp_directory_path() / ("realm-skills-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  const std::string build = Bin("worldgen").string() + " build '" + (root / "game").string() + "' --world '" +
                            Source("world").string() + "' --minimal-art > '" + (root / "world.txt").string() +
                            "' 2>&1";
  ASSERT_EQ(std::system(build.c_str()), 0) << ReadFile(root / "world.txt");
  fs::copy(root / "game", root / "again", fs::copy_options::recursive);

  const fs::path scenario = Source("tests/combat/scenarios/skill_cast.txt");
  auto run = [&](const fs::path& folder, const fs::path& out) {
    fs::create_directories(out);
    const std::string cmd = Bin("realm-scenario").string() + " --seed 3 --out '" + out.string() + "' '" +
                            folder.string() + "' '" + scenario.string() + "' > '" + (out / "log.txt").string() +
                            "' 2>&1";
    return std::system(cmd.c_str());
  };
  ASSERT_EQ(run(root / "game", root / "a"), 0) << ReadFile(root / "a/log.txt");
  const std::string learned = ReadFile(root / "a/learned.json");
  EXPECT_TRUE(Has(learned, "\"SpPoint\": 0")) << learned;
  EXPECT_TRUE(Has(learned, "\"F11\"")) << "雷电术 at level 1 on F1";
  EXPECT_TRUE(Has(learned, "\"NowMc\": 0"));
  const std::string cast = ReadFile(root / "a/cast.json");
  EXPECT_TRUE(Has(cast, "\"NowMc\": 11")) << cast;
  EXPECT_TRUE(Has(cast, "\"Mp\": 38")) << "the bolt took 2 MP";

  ASSERT_EQ(run(root / "again", root / "b"), 0) << ReadFile(root / "b/log.txt");
  EXPECT_EQ(ReadFile(root / "b/cast.json"), cast);
  fs::remove_all(root);
}

}  // namespace
