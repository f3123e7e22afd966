// The demo world's story played without the game-master panel, by the careful fighter of the
// scenario runner: a new character shops in the village, fights field after field, sells what
// he finds, buys better gear and potions, spends his points and saves between the stages
// (tests/story/scenarios/playthrough; the test joins a class's start with the stages). The
// short run, one stage, is part of every test run; the whole story (a minute in a release
// build, much longer under the sanitizers) is a ctest entry of its own, labelled "campaign",
// in build folders configured with -DREALM_CAMPAIGN=ON.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "core/player_character.h"
#include "support/dump_values.h"
#include "support/played_game.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using testsupport::DumpNumber;
using testsupport::DumpValue;
using testsupport::FreshTempFolder;
using testsupport::ReadText;
using testsupport::RunScenario;
using testsupport::RunWorldBuild;
using testsupport::SourcePath;

constexpr int kSeed = 7;

// Each stage file and the dump it ends with.
struct Stage {
  const char* file;
  const char* dump;
};
constexpr Stage kStages[] = {
    {"stage01_field", "s1_field.json"},   {"stage02_field", "s2_field.json"}, {"stage03_mine", "s3_mine.json"},
    {"stage04_wilds", "s4_wilds.json"},   {"stage05_city", "s5_city.json"},   {"stage06_tomb", "s6_tomb.json"},
    {"stage07_golden", "s7_golden.json"}, {"stage08_cave", "s8_cave.json"},   {"stage09_holy", "s9_holy.json"},
    {"stage10_ending", "s10_home.json"},
};
constexpr size_t kFirstBossStage = 7;  // 金魔 falls in the seventh

struct Play {
  const char* zhiye;
  const char* id;     // the character's name
  const char* start;  // file of the new character
  size_t stages;      // how many stages are played
};

std::string Section(const std::string& dump, const std::string& key) { return DumpValue(dump, key); }

long long Number(const std::string& dump, const std::string& section, const std::string& key) {
  return DumpNumber(Section(dump, section), key);
}

// The names worn in slots 1 to 10, joined by "/".
std::string Worn(const std::string& dump) {
  const std::string items = Section(Section(dump, "hero"), "Items");
  std::string worn;
  for (int slot = 1; slot <= 10; ++slot) {
    std::string name = DumpValue(DumpValue(items, std::to_string(slot)), "Name");
    if (name.size() < 3) continue;  // "" or " " between quotes
    name = name.substr(1, name.size() - 2);
    if (name.find_first_not_of(' ') == std::string::npos) continue;
    worn += (worn.empty() ? "" : "/") + name;
  }
  return worn;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// Writes the class's start and its first `stages` stages as one scenario in `folder`, each
// included from where it lies, so its own includes resolve as they do when it runs alone.
fs::path JoinedScenario(const fs::path& folder, const Play& play) {
  const fs::path dir = fs::absolute(SourcePath("tests/story/scenarios/playthrough"));
  auto include = [&](const char* stem) { return "include " + (dir / (std::string(stem) + ".txt")).string() + "\n"; };
  std::string text = include(play.start);
  for (size_t i = 0; i < play.stages; ++i) text += include(kStages[i].file);
  text += "quit\n";
  const fs::path file = folder / "playthrough.txt";
  std::ofstream(file, std::ios::binary) << text;
  return file;
}

// Plays each class in its own program on its own copy of a freshly built demo world, all at
// once; the exit codes in the order of `plays` (empty when the world could not be built).
std::vector<int> PlayAll(const fs::path& root, const std::vector<Play>& plays) {
  if (!RunWorldBuild(SourcePath("world"), root / "game", root / "world.txt")) return {};
  std::vector<std::future<int>> runs;
  for (const Play& p : plays) {
    const fs::path folder = root / p.zhiye;
    fs::create_directories(folder / "out");
    fs::copy(root / "game", folder / "game", fs::copy_options::recursive);
    const fs::path scenario = JoinedScenario(folder, p);
    runs.push_back(std::async(std::launch::async, [folder, scenario] {
      return RunScenario(folder / "game", scenario, folder / "out", kSeed);
    }));
  }
  std::vector<int> codes;
  for (auto& r : runs) codes.push_back(r.get());
  return codes;
}

// Prints one line per stage (level, gear, money, deaths, game time) and checks what every
// stage must show: its dump, and a level that never falls. The last stage's save is read back.
void CheckStages(const fs::path& root, const Play& play) {
  const fs::path out = root / play.zhiye / "out";
  long long level = 1;
  std::string last;
  for (size_t i = 0; i < play.stages; ++i) {
    SCOPED_TRACE(kStages[i].dump);
    const std::string dump = ReadText(out / kStages[i].dump);
    ASSERT_FALSE(dump.empty()) << "not written";
    const long long now = Number(dump, "hero", "Level");
    EXPECT_GE(now, level);
    level = now;
    last = dump;
    std::printf("%s %-15s level %2lld  %-44s money %6lld  deaths %2lld  game %5.1f min\n", play.zhiye, kStages[i].file,
                now, Worn(dump).c_str(), Number(dump, "hero", "Money"), Number(dump, "scenario", "Deaths"),
                Number(dump, "scenario", "GameMs") / 60000.0);
  }
  // Saved at the end of the stage: the save on disk has the level the stage ended with.
  const auto saved = testsupport::ReadSavedCharacter(root / play.zhiye / "game", play.id);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->Level, level);
}

std::string Flags(const std::string& dump) {
  std::string out;
  for (char c : Section(Section(dump, "hero"), "EventFlags"))
    if (c != ' ' && c != '\n') out += c;
  return out;
}

}  // namespace

// One stage, in every test run: from the start in the village through the first field and
// back, with the errands of every later stage (sell, stock, buy, wear, belt, spend, save).
TEST(Playthrough, ANewWarriorComesBackFromTheFirstFieldReadyForTheNext) {
  const fs::path root = FreshTempFolder("realm-playthrough");
  const Play play{"战士", "阿武", "new_warrior", 1};
  const std::vector<int> codes = PlayAll(root, {play});
  ASSERT_EQ(codes.size(), 1u) << ReadText(root / "world.txt");
  ASSERT_EQ(codes[0], 0) << ReadText(root / play.zhiye / "out" / "log.txt");
  // A new character finds three small potions on his belt; the two bought join them.
  const std::string start = Section(Section(ReadText(root / play.zhiye / "out" / "start.json"), "hero"), "Items");
  for (int slot = 11; slot <= 15; ++slot)
    EXPECT_EQ(DumpValue(DumpValue(start, std::to_string(slot)), "Name"), "\"金创药小\"") << "belt slot " << slot;
  CheckStages(root, play);
  const std::string dump = ReadText(root / play.zhiye / "out" / "s1_field.json");
  const std::string items = Section(Section(dump, "hero"), "Items");
  EXPECT_NE(DumpValue(items, "1").find("短剑"), std::string::npos) << "the new sword is worn";
  EXPECT_EQ(Count(items, "\"Name\": \"回城卷\""), 2) << "return scrolls kept, not sold";
  EXPECT_EQ(Count(items, "\"Name\": \"鸡之灵\""), 0) << "the drops were sold";
  for (int slot = 11; slot <= 16; ++slot)
    EXPECT_NE(DumpValue(DumpValue(items, std::to_string(slot)), "Name"), "\" \"") << "belt slot " << slot;
  EXPECT_EQ(Number(dump, "hero", "LevelPoint"), 0) << "every level point spent";
  EXPECT_GE(Number(dump, "hero", "Level"), 5);
  fs::remove_all(root);
}

// The whole story: a warrior to the ending, a Taoist and a wizard to the first boss. The game
// time is the manual clock of the headless run, so these figures repeat exactly.
TEST(Campaign, EveryClassPlaysTheStoryWithoutCheats) {
  const fs::path root = FreshTempFolder("realm-campaign");
  const std::vector<Play> plays = {
      {"战士", "阿武", "new_warrior", std::size(kStages)},
      {"道士", "阿道", "new_taoist", kFirstBossStage},
      {"法师", "阿法", "new_wizard", kFirstBossStage},
  };
  const std::vector<int> codes = PlayAll(root, plays);
  ASSERT_EQ(codes.size(), plays.size()) << ReadText(root / "world.txt");
  for (size_t i = 0; i < plays.size(); ++i) {
    const Play& p = plays[i];
    SCOPED_TRACE(p.zhiye);
    const fs::path out = root / p.zhiye / "out";
    ASSERT_EQ(codes[i], 0) << ReadText(out / "log.txt");
    CheckStages(root, p);
    // 金魔 fell in the inner tomb, after a few deaths at most; a Taoist and a wizard fought
    // with their spells.
    const std::string fight = ReadText(out / "s7_fight.json");
    EXPECT_EQ(Flags(fight), R"({"19":1,"30":1})");
    EXPECT_LE(Number(fight, "scenario", "Deaths"), 10);
    if (std::string(p.zhiye) != "战士") {
      EXPECT_GT(Number(fight, "scenario", "Casts"), 0);
    }
  }
  // The warrior's end: 牛魔王 fell and his jade was carried home; the ending ran.
  const fs::path out = root / "战士" / "out";
  const std::string king = ReadText(out / "s10_king.json");
  EXPECT_EQ(Flags(king), R"({"19":1,"30":1,"33":1})");
  EXPECT_EQ(Count(Section(Section(king, "hero"), "Items"), "\"Name\": \"镇墓玉石\""), 1);
  const std::string ending = ReadText(out / "ending.json");
  EXPECT_EQ(Flags(ending), R"({"20":1})") << "the ending clears the story and opens the hard difficulty";
  // The story is meant for an evening: two to four hours of play, a few deaths on the way.
  const long long minutes = Number(ending, "scenario", "GameMs") / 60000;
  EXPECT_GE(minutes, 120);
  EXPECT_LE(minutes, 240);
  EXPECT_LE(Number(ending, "scenario", "Deaths"), 10);
  fs::remove_all(root);
}
