// Learning, binding and casting as a player does it, on the demo world: the skill panel's
// question, the key bar, the function key and the right button on the game screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;

using testsupport::FreshTempFolder;
using testsupport::ReadText;
using testsupport::RunScenario;
using testsupport::RunWorldBuild;
using testsupport::SourcePath;

bool Has(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }

TEST(SkillScenario, AWizardLearnsBindsAndCastsTheLightning) {
  const fs::path root = FreshTempFolder("realm-skills");
  ASSERT_TRUE(RunWorldBuild(SourcePath("world"), root / "game", root / "world.txt")) << ReadText(root / "world.txt");
  fs::copy(root / "game", root / "again", fs::copy_options::recursive);

  const fs::path scenario = SourcePath("tests/combat/scenarios/skill_cast.txt");
  auto run = [&](const fs::path& folder, const fs::path& out) { return RunScenario(folder, scenario, out, 3); };
  ASSERT_EQ(run(root / "game", root / "a"), 0) << ReadText(root / "a/log.txt");
  const std::string learned = ReadText(root / "a/learned.json");
  EXPECT_TRUE(Has(learned, "\"SpPoint\": 0")) << learned;
  EXPECT_TRUE(Has(learned, "\"F11\"")) << "雷电术 at level 1 on F1";
  EXPECT_TRUE(Has(learned, "\"NowMc\": 0"));
  const std::string cast = ReadText(root / "a/cast.json");
  EXPECT_TRUE(Has(cast, "\"NowMc\": 11")) << cast;
  EXPECT_TRUE(Has(cast, "\"Mp\": 38")) << "the bolt took 2 MP";

  ASSERT_EQ(run(root / "again", root / "b"), 0) << ReadText(root / "b/log.txt");
  EXPECT_EQ(ReadText(root / "b/cast.json"), cast);
  fs::remove_all(root);
}

}  // namespace
