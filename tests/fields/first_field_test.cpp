// A new character of each class, played carefully in the fields south of the start village of
// the demo world, reaches level 3 there without dying. The scenarios buy the village's
// starting weapon and potions, walk out and fight (see tests/fields/scenarios); the dumps are
// judged here. Too many monsters at once, a weapon a new character cannot pay, or monsters a
// beginner cannot beat near the gate all show up as a death, a missing sword or a low level.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "support/dump_values.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;

using testsupport::FreshTempFolder;
using testsupport::ReadText;
using testsupport::RunScenario;
using testsupport::RunWorldBuild;
using testsupport::SourcePath;

// The whole number after "key": inside the section "section" of a dump; -1 when absent.
long long NumberIn(const std::string& dump, const std::string& section, const std::string& key) {
  return testsupport::DumpNumber(testsupport::DumpValue(dump, section), key);
}

struct ClassRun {
  const char* zhiye;
  const char* scenario;
};

constexpr ClassRun kClasses[] = {
    {"战士", "tests/fields/scenarios/warrior.txt"},
    {"道士", "tests/fields/scenarios/taoist.txt"},
    {"法师", "tests/fields/scenarios/wizard.txt"},
};

constexpr ClassRun kNovices[] = {
    {"战士", "tests/fields/scenarios/novice_warrior.txt"},
    {"道士", "tests/fields/scenarios/novice_taoist.txt"},
    {"法师", "tests/fields/scenarios/novice_wizard.txt"},
};

// Runs each class's scenario as its own program on its own copy of a freshly built demo
// world, all at once; the exit codes in the order of `classes`.
template <size_t N>
std::vector<int> RunClasses(const fs::path& root, const ClassRun (&classes)[N]) {
  if (!RunWorldBuild(SourcePath("world"), root / "game", root / "world.txt")) return {};
  std::vector<std::future<int>> runs;
  for (const ClassRun& c : classes) {
    const fs::path folder = root / c.zhiye;
    fs::create_directories(folder);
    fs::copy(root / "game", folder / "game", fs::copy_options::recursive);
    runs.push_back(std::async(std::launch::async, [folder, scenario = SourcePath(c.scenario)] {
      return RunScenario(folder / "game", scenario, folder / "out", 7);
    }));
  }
  std::vector<int> codes;
  for (auto& run : runs) codes.push_back(run.get());
  return codes;
}

TEST(FirstField, EveryClassReachesLevelThreeWithoutDying) {
  const fs::path root = FreshTempFolder("realm-first-field");
  const std::vector<int> codes = RunClasses(root, kClasses);
  ASSERT_EQ(codes.size(), std::size(kClasses)) << ReadText(root / "world.txt");
  for (size_t i = 0; i < codes.size(); ++i) {
    const ClassRun& c = kClasses[i];
    SCOPED_TRACE(c.zhiye);
    const fs::path out = root / c.zhiye / "out";
    ASSERT_EQ(codes[i], 0) << ReadText(out / "log.txt");

    // Ready in the village: the sword worn and the potions on the belt, paid from the money a
    // new character has.
    const std::string ready = ReadText(out / "ready.json");
    EXPECT_NE(ready.find("\"ZhiYe\": \"" + std::string(c.zhiye) + "\""), std::string::npos) << ready;
    EXPECT_EQ(NumberIn(ready, "hero", "WeaponForm"), 1) << "the wooden sword is worn";
    EXPECT_NE(ready.find("\"12\": {\n        \"Name\": \"金创药小\""), std::string::npos) << ready;
    EXPECT_GE(NumberIn(ready, "hero", "Money"), 0);

    // After the fight, still in the fields.
    const std::string done = ReadText(out / "fields.json");
    EXPECT_GE(NumberIn(done, "hero", "Level"), 3) << done;
    EXPECT_EQ(NumberIn(done, "scenario", "Deaths"), 0) << done;
    EXPECT_EQ(NumberIn(done, "world", "MainMap"), 1);
    EXPECT_EQ(NumberIn(done, "world", "SubMap"), 2);
    std::printf("%s: level %lld, %lld deaths, %lld potions, %lld passes, %lld ms of game time\n", c.zhiye,
                NumberIn(done, "hero", "Level"), NumberIn(done, "scenario", "Deaths"),
                NumberIn(done, "scenario", "PotionsDrunk"), NumberIn(done, "scenario", "FightTurns"),
                NumberIn(done, "scenario", "FightMs"));
  }
  fs::remove_all(root);
}

// A beginner of each class, bare-handed and without a potion bought, always at the nearest
// chicken, dies at most once before level 2: the first field forgives a first fight.
TEST(FirstField, ABeginnerOfEveryClassDiesAtMostOnceBeforeLevelTwo) {
  const fs::path root = FreshTempFolder("realm-first-field-novice");
  const std::vector<int> codes = RunClasses(root, kNovices);
  ASSERT_EQ(codes.size(), std::size(kNovices)) << ReadText(root / "world.txt");
  for (size_t i = 0; i < codes.size(); ++i) {
    const ClassRun& c = kNovices[i];
    SCOPED_TRACE(c.zhiye);
    const fs::path out = root / c.zhiye / "out";
    ASSERT_EQ(codes[i], 0) << ReadText(out / "log.txt");
    const std::string done = ReadText(out / "novice.json");
    EXPECT_EQ(NumberIn(done, "hero", "WeaponForm"), 0) << "bare hands";
    EXPECT_GE(NumberIn(done, "hero", "Level"), 2) << done;
    EXPECT_LE(NumberIn(done, "scenario", "Deaths"), 1) << done;
    std::printf("%s beginner: level %lld, %lld deaths, %lld potions, %lld ms of game time\n", c.zhiye,
                NumberIn(done, "hero", "Level"), NumberIn(done, "scenario", "Deaths"),
                NumberIn(done, "scenario", "PotionsDrunk"), NumberIn(done, "scenario", "FightMs"));
  }
  fs::remove_all(root);
}

// The farmer stands by the gate of the field: while his dialog is open nothing moves (the
// monsters are where they were and the hero's life is untouched), and his "好的" closes it and
// lets the game go on.
TEST(FirstField, TheFarmersDialogStopsTheFight) {
  const fs::path root = FreshTempFolder("realm-first-field-farmer");
  ASSERT_TRUE(RunWorldBuild(SourcePath("world"), root / "game", root / "world.txt")) << ReadText(root / "world.txt");
  ASSERT_EQ(RunScenario(root / "game", SourcePath("tests/fields/scenarios/farmer.txt"), root / "out", 7), 0)
      << ReadText(root / "out" / "log.txt");
  const std::string talking = ReadText(root / "out" / "talking.json");
  const std::string still = ReadText(root / "out" / "still.json");
  EXPECT_NE(talking.find("田里的鸡又在糟蹋庄稼了"), std::string::npos) << "his words show";
  EXPECT_EQ(testsupport::DumpValue(still, "monsters"), testsupport::DumpValue(talking, "monsters"));
  EXPECT_EQ(NumberIn(still, "hero", "HP"), NumberIn(talking, "hero", "HP"));
  fs::remove_all(root);
}

}  // namespace
