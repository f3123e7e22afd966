// Cheat mode played on the demo world from the main menu: switched on, used, saved with its
// mark and continued; the same steps give the same state twice.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::BuiltProgram;
using testsupport::Quoted;
using testsupport::ReadText;
using testsupport::RunLogged;
using testsupport::SourcePath;

int RunScenario(const fs::path& folder, const char* scenario, const fs::path& out) {
  fs::create_directories(out);
  const std::string cmd = Quoted(BuiltProgram("realm-scenario")) + " --seed 5 --out " + Quoted(out) + " " +
                          Quoted(folder) + " " + Quoted(SourcePath(scenario));
  return RunLogged(cmd, out / "log.txt");
}

bool Has(const std::string& dump, const std::string& text) { return dump.find(text) != std::string::npos; }

// The check mark dumped for a shown check box: "true", "false", or empty when it is not there.
std::string CheckMark(const std::string& dump, const std::string& box) {
  const size_t at = dump.find("\"name\": \"" + box + "\"");
  if (at == std::string::npos) return {};
  const std::string key = "\"checked\": ";
  const size_t mark = dump.find(key, at);
  if (mark == std::string::npos) return {};
  const size_t start = mark + key.size();
  return dump.substr(start, dump.find_first_of(",\n}", start) - start);
}

TEST(CheatScenario, SwitchedOnUsedSavedAndContinuedAsACheater) {
  const fs::path root = testsupport::FreshTempFolder("realm-cheat");
  const std::string build = Quoted(BuiltProgram("worldgen")) + " build " + Quoted(root / "game") + " --world " +
                            Quoted(SourcePath("world")) + " --minimal-art";
  ASSERT_EQ(RunLogged(build, root / "world.txt"), 0) << ReadText(root / "world.txt");
  fs::copy(root / "game", root / "again", fs::copy_options::recursive);

  ASSERT_EQ(RunScenario(root / "game", "tests/gm/scenarios/cheat_mode.txt", root / "a"), 0)
      << ReadText(root / "a/log.txt");
  const std::string summoned = ReadText(root / "a/summoned.json");
  EXPECT_TRUE(Has(summoned, "\"CheatAccount\": true")) << summoned;
  EXPECT_TRUE(Has(summoned, "您将打开作弊模式")) << "the warning was shown";
  EXPECT_TRUE(Has(summoned, "\"作弊\"")) << "the mark M20";
  EXPECT_TRUE(Has(summoned, "\"Name\": \"绝强金创药包\"")) << "the item made";
  EXPECT_TRUE(Has(summoned, "\"Cell\": \"14,14\"")) << "the chicken below-right of the start cell (13, 13)";
  EXPECT_EQ(CheckMark(summoned, "Lddhl"), "true");
  EXPECT_EQ(CheckMark(summoned, "Lddzk"), "false") << "ticking 刀刀火龙 unticked it";
  const std::string moved = ReadText(root / "a/moved.json");
  EXPECT_TRUE(Has(moved, "\"MainMap\": 2")) << moved;
  EXPECT_TRUE(Has(moved, "\"Position\": \"40,12\"")) << "shown one cell up-left of the target (41, 13)";
  EXPECT_FALSE(Has(moved, "\"name\": \"Pzb\"")) << "Home hid the panel";

  // The same steps on a fresh copy give the same state.
  ASSERT_EQ(RunScenario(root / "again", "tests/gm/scenarios/cheat_mode.txt", root / "b"), 0)
      << ReadText(root / "b/log.txt");
  EXPECT_EQ(ReadText(root / "b/summoned.json"), summoned);
  EXPECT_EQ(ReadText(root / "b/moved.json"), moved);

  // The list line ends in the mark (the step choosing it fails otherwise); no second warning.
  ASSERT_EQ(RunScenario(root / "game", "tests/gm/scenarios/cheat_continue.txt", root / "c"), 0)
      << ReadText(root / "c/log.txt");
  const std::string continued = ReadText(root / "c/continued.json");
  EXPECT_TRUE(Has(continued, "\"CheatAccount\": true")) << continued;
  EXPECT_TRUE(Has(continued, "\"name\": \"Pzb\"")) << continued;
  EXPECT_FALSE(Has(continued, "您将打开作弊模式")) << continued;
}

}  // namespace
