// The fight as a scenario on a copy of the demo world: a straw man boxed in beside the start
// cell, so the fight needs no walking and its drop can only land on the hero's own cell.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

using testsupport::FreshTempFolder;
using testsupport::ReadText;
using testsupport::RunScenario;
using testsupport::RunWorldBuild;
using testsupport::SourcePath;

// A weak monster that never notices the hero and always drops a wooden sword, in each
// difficulty's table.
void AddStrawMan(const fs::path& world) {
  const std::string row =
      "稻草人\t1\t1\t鸡\t10\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t6\t5\t30\t20\t0\t255\t255\t255\t255\t0\t1/木剑 \n";
  for (const char* table : {"Mon1.tsv", "Mon2.tsv", "Mon3.tsv"}) {
    std::string text = ReadText(world / table);
    if (!text.empty() && text.back() != '\n') text += '\n';
    WriteFile(world / table, text + row);
  }
}

// Puts the straw man on (14, 13), beside the start cell (13, 13), and walls in every other
// neighbour of his cell with bushes.
bool PlaceStrawMan(const fs::path& map_file) {
  std::stringstream in(ReadText(map_file));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  size_t grid = 0;
  while (grid < lines.size() && lines[grid].rfind("grid", 0) != 0) ++grid;
  if (grid == lines.size()) return false;
  // Cell (x, y) is character x - 1 of grid line y. The legend gets the straw man's symbol.
  auto cell = [&](int x, int y) -> char& { return lines[grid + static_cast<size_t>(y)][static_cast<size_t>(x - 1)]; };
  for (int y = 12; y <= 14; ++y)
    for (int x = 13; x <= 15; ++x) cell(x, y) = 'B';
  cell(13, 13) = '_';
  cell(14, 13) = '9';
  lines.insert(lines.begin() + static_cast<long>(grid), "9 floor=brick monster=稻草人");
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  WriteFile(map_file, out);
  return true;
}

TEST(FightScenario, AWarriorKillsAMonsterTakesItsDropAndGainsALevel) {
  const fs::path root = FreshTempFolder("realm-fight");
  fs::copy(SourcePath("world"), root / "world", fs::copy_options::recursive);
  AddStrawMan(root / "world");
  ASSERT_TRUE(PlaceStrawMan(root / "world" / "maps" / "0101.txt"));
  ASSERT_TRUE(RunWorldBuild(root / "world", root / "game", root / "world.txt")) << ReadText(root / "world.txt");
  fs::copy(root / "game", root / "again", fs::copy_options::recursive);

  const fs::path scenario = SourcePath("tests/combat/scenarios/fight.txt");
  auto run = [&](const fs::path& folder, const fs::path& out) { return RunScenario(folder, scenario, out, 7); };
  ASSERT_EQ(run(root / "game", root / "a"), 0) << ReadText(root / "a/log.txt");
  const std::string dump = ReadText(root / "a/fight.json");
  EXPECT_NE(dump.find("\"Level\": 2"), std::string::npos) << dump;
  EXPECT_NE(dump.find("\"Name\": \"木剑\""), std::string::npos) << "the sword is in the bag";
  EXPECT_NE(dump.find("\"State\": \"死亡 \""), std::string::npos);
  EXPECT_NE(dump.find("\"Corpse\": true"), std::string::npos);

  // Run twice, the same steps give the same state.
  ASSERT_EQ(run(root / "again", root / "b"), 0) << ReadText(root / "b/log.txt");
  EXPECT_EQ(ReadText(root / "b/fight.json"), dump);
  fs::remove_all(root);
}

}  // namespace
