// The demo world builds and passes the data check; every kind of fault planted in it is found
// and reported with its file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/game.h"
#include "items/monster_table.h"
#include "maps/map_loading.h"
#include "platform/clock.h"
#include "image_codecs.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "world_builder.h"
#include "world_check.h"
#include "world_sources.h"
#include "support/raw_sql.h"
#include "support/program_runs.h"
#include "support/scratch_folder.h"

namespace worldgen {
namespace {

namespace fs = std::filesystem;

using TempFolder = testsupport::ScratchFolder;
using testsupport::ReadText;

// Writes the bytes exactly as given: binary mode keeps "\r\n" and image data unaltered on every
// platform, and trunc drops whatever the file held before.
void Spit(const fs::path& p, const std::string& bytes) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f << bytes;
}

// Replaces the first occurrence of `from` in a file; fails the test when it is not there.
void Edit(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = ReadText(file);
  const size_t at = text.find(from);
  // A failed ASSERT leaves only this function. The caller runs on with the file unedited, but the
  // test is already marked as failed and names the text that was not found.
  ASSERT_NE(at, std::string::npos) << from << " not in " << file;
  text.replace(at, from.size(), to);
  Spit(file, text);
}

// Gives one line per problem, for use in failure messages; an empty list gives an empty string.
std::string Report(const ProblemList& problems) {
  std::string out;
  for (const Problem& p : problems.Items()) out += FormatProblem(p) + "\n";
  return out;
}

// Whether some problem concerns `file` and says `message`.
bool Found(const ProblemList& problems, const std::string& file, const std::string& message) {
  // The file must match exactly, the message only in part, so the fault tables need to hold just
  // the telling words of a message.
  for (const Problem& p : problems.Items())
    if (p.file == file && p.message.find(message) != std::string::npos) return true;
  return false;
}

// The demo world built once with stand-in art; faults are planted in copies of it.
class DemoWorld : public ::testing::Test {
 protected:
  // Runs once per test suite, not per test. The outcome is stored instead of asserted here, so
  // each test that uses the build first asserts built_ and prints build_report_ as the reason.
  // FolderFaults derives from this fixture and is a suite of its own, so it gets its own build
  // through the same static fields.
  static void SetUpTestSuite() {
    folder_ = new TempFolder();
    ProblemList problems;
    BuildOptions options;
    options.art = ArtDetail::Minimal;
    built_ = BuildWorld(SourceTreeWorldFolder(), folder_->path() / "built", options, problems);
    build_report_ = Report(problems);
  }
  static void TearDownTestSuite() {
    delete folder_;
    // Cleared so that no stale pointer remains between this suite and the next one that sets up
    // the same static fields.
    folder_ = nullptr;
  }
  static fs::path Built() { return folder_->path() / "built"; }

  static TempFolder* folder_;
  static bool built_;
  static std::string build_report_;
};

TempFolder* DemoWorld::folder_ = nullptr;
bool DemoWorld::built_ = false;
std::string DemoWorld::build_report_;

TEST_F(DemoWorld, BuildsAndPassesTheCheck) {
  ASSERT_TRUE(built_) << build_report_;
  ProblemList problems;
  const int files = CheckWorld(Built(), problems);
  EXPECT_TRUE(problems.Empty()) << Report(problems);
  // An empty problem list would also come from a check that looked at nothing, so the returned
  // count has to show that it went through the world.
  EXPECT_GT(files, 900);
}

TEST_F(DemoWorld, HoldsEveryFileTheGameNamesInItsOwnSpelling) {
  ASSERT_TRUE(built_) << build_report_;
  // The spellings differ in their leading backslash and in letter case (\Date\rpg beside
  // \date\Rpg), so each goes through ResolveGamePath instead of being joined to the folder as it
  // stands.
  for (const char* path :
       {"\\Vud.dll",           "\\map\\1.Mxx",        "\\map\\36.Mxx",          "map\\0101.dat",
        "\\Date\\Mon\\74.dat", "\\Date\\rpg\\21.dat", "\\Date\\Mon\\75.dat",    "\\date\\Sk.dat",
        "\\date\\floor.Mxx",   "\\date\\fj\\4.dat",   "\\date\\Rpg\\Head.zb",   "\\date\\Weapon\\47.zb",
        "\\date\\game.Mxx",    "\\date\\Mgc\\Tz.tga", "\\date\\mgc\\10\\3.tga", "\\date\\Dead\\3\\8.tga",
        "Sound\\HP恢复.Wav",   "Sound\\鸡-4.wav",     "\\Help\\help.htm",       "\\Config.cfg",
        "\\DisplayMemory.cfg"}) {
    const fs::path p = platform::ResolveGamePath(Built(), path);
    EXPECT_TRUE(fs::is_regular_file(p)) << path;
  }
  EXPECT_TRUE(fs::is_directory(Built() / "Save"));
  // One data folder however the game spells it.
  int date_folders = 0;
  // An entry counts when "date" resolves to it or when it is called Date. A single folder gives 1
  // under either spelling; with "date" and "Date" side by side and "date" resolving to the first,
  // both conditions hit and the count is 2.
  for (const auto& e : fs::directory_iterator(Built()))
    if (platform::ResolveGamePath(Built(), "date") == e.path() || e.path().filename() == "Date") ++date_folders;
  EXPECT_EQ(date_folders, 1);
}

// Compares two routes to the same number: monster markers counted in the expanded source layouts,
// and monster slots filled when the game loads the built files.
TEST_F(DemoWorld, TheGameLoadsEveryMainMapAndPlacesEveryMonster) {
  ASSERT_TRUE(built_) << build_report_;
  // Monster markers per sub-map, counted in the sources.
  ProblemList problems;
  const auto sources = LoadWorldSources(SourceTreeWorldFolder(), problems);
  ASSERT_TRUE(sources.has_value()) << Report(problems);
  // Main map, then sub-map, then marker count. The outer keys also decide which main maps are
  // loaded below, and the size of each inner map is the sub-map count the game must report.
  std::map<int, std::map<int, int>> markers;
  for (const MapLayout& layout : sources->layouts) {
    const SubMapData sub = ExpandLayout(layout, problems);
    int count = 0;
    // A monster marker is a third cell text that begins with M; the comparison adds 1 or 0 to the
    // count.
    for (const CellText& cell : sub.cells) count += !cell[2].empty() && cell[2][0] == 'M';
    markers[sub.main_map][sub.sub_map] = count;
  }
  for (int difficulty = 1; difficulty <= 3; ++difficulty) {
    // Each difficulty gets a new Game, so no table or map loaded for one can carry over into the
    // next. The services are moved into it and must be filled in before that.
    realm::Services services;
    services.clock = std::make_shared<platform::ManualClock>();
    services.random = std::make_shared<platform::ScriptedRandom>();
    services.program_folder = Built();
    realm::Game game(std::move(services));
    // LoadMonsterKinds is handed nothing but the game, so the difficulty has to be set in it
    // before the call.
    game.world.Difficulty = difficulty;
    // The returned optional holds a value when loading failed, hence the test for its absence.
    ASSERT_FALSE(realm::LoadMonsterKinds(game).has_value()) << "difficulty " << difficulty;
    for (const auto& [main, subs] : markers) {
      // The main maps are loaded one after another into the same game, so a monster left over from
      // the previous map would show up below as one too many.
      const realm::MapLoadResult r = realm::LoadMainMap(game, main);
      ASSERT_TRUE(r.ok) << "main map " << main << ": " << r.detail;
      EXPECT_TRUE(r.boxes.empty()) << "main map " << main;
      EXPECT_TRUE(r.warnings.empty()) << "main map " << main;
      ASSERT_EQ(game.map.SubMapCount, static_cast<int>(subs.size()));
      for (const auto& [sub, count] : subs) {
        int placed = 0;
        // Slots are numbered from 1, and one with a Kind above 0 holds a monster. A sub-map with 3
        // markers must therefore show exactly 3 such slots among its 300.
        for (int slot = 1; slot <= 300; ++slot) placed += game.map.Template(sub, slot).Kind > 0;
        EXPECT_EQ(placed, count) << "main map " << main << " sub-map " << sub << " difficulty " << difficulty;
      }
    }
  }
}

// Faults planted in the sources: the build succeeds (it cannot know), the check finds them.
struct SourceFault {
  // Printed when the row fails, since the generated test name carries only the row's index.
  const char* name;
  const char* file;  // under world/
  // Must occur in the file letter for letter, tabs and trailing blanks included. Only its first
  // occurrence is changed, so it has to be long enough to pick out the right place.
  const char* from;
  const char* to;
  // A path in the built folder, not the source that was edited: a change to maps/0102.txt is
  // reported for map/0102.map, and one to an NPC script for date/Mon/75.dat.
  const char* reported_file;
  const char* message;
};

// The first four digits of a teleport are main map and sub-map: 0902 asks for main map 9, 0107 for
// sub-map 7 of main map 1, so the two rows expect different messages. Some rows hang on one
// character, such as the blank after the last drop in Mon1.tsv. The row for an NPC that stands
// nowhere keeps [农夫] and adds a second section after it, so that only the added one is at fault.
const SourceFault kSourceFaults[] = {
    {"unknown monster in a map", "maps/0102.txt", "a monster=鸡\n", "a monster=鸡王\n", "map/0102.map",
     "unknown monster '鸡王'"},
    {"teleport to a missing map", "maps/0101.txt", "teleport=0102,25,4", "teleport=0902,25,4", "map/0101.map",
     "main map 9 does not exist"},
    {"teleport to a missing sub-map", "maps/0101.txt", "teleport=0102,25,4", "teleport=0107,25,4", "map/0101.map",
     "has no sub-map 7"},
    {"teleport to a blocked cell", "maps/0101.txt", "teleport=0201,4,15", "teleport=0201,1,1", "map/0101.map",
     "blocked by the map"},
    {"teleport onto an NPC", "maps/0101.txt", "teleport=0201,4,15", "teleport=0201,34,10", "map/0101.map",
     "an NPC stands there"},
    {"script gives a missing item", "npcs/无名村.txt", "#GIVE 祝福油 1", "#GIVE 祝福水 1", "date/Mon/75.dat",
     "祝福水, which is missing"},
    {"shop sells a missing item", "npcs/无名村.txt", "金创药小包\n", "金创药特大包\n", "date/Mon/75.dat",
     "金创药特大包"},
    {"button to a missing label", "npcs/无名村.txt", "#B1 打开仓库 BANK", "#B1 打开仓库 BANKS", "date/Mon/75.dat",
     "#LABEL BANKS"},
    {"script teleport to a blocked cell", "npcs/小渔村.txt", "#MOVE 3501 13 51", "#MOVE 3501 1 1", "date/Mon/75.dat",
     "#MOVE to 3501"},
    {"script summons an unknown monster", "maps/0502.txt", "#MOB 金魔 15 8", "#MOB 银魔 15 8", "map/0502.map",
     "unknown monster '银魔'"},
    {"NPC without a script", "npcs/村外田野.txt", "[农夫]", "[猎户]", "map/0102.map", "N农夫 has no script"},
    {"script of an NPC that stands nowhere", "npcs/村外田野.txt", "[农夫]", "[农夫]\n#END\n[猎户]", "date/Mon/75.dat",
     "no such NPC stands on that map"},
    {"monster drops a missing item", "Mon2.tsv", "8/金创药小 12/鸡之灵 ", "8/金创药小 12/鸭之灵 ", "date/Rpg/21.dat",
     "drops 鸭之灵"},
    {"drop list without its last blank", "Mon1.tsv", "12/鸡之灵 1/金币24 \n", "12/鸡之灵 1/金币24\n", "date/Rpg/21.dat",
     "has no blank after it"},
    {"monster missing from one difficulty", "Mon3.tsv", "瘟羊\t", "病羊\t", "date/Rpg/21.dat",
     "missing from table Mon3"},
    {"unknown script command", "npcs/无名村.txt", "#GOMAP\n", "#GOHOME\n", "date/Mon/75.dat",
     "unknown command '#GOHOME'"},
    {"teleport the hero cannot step on", "maps/0101.txt", "> floor=road teleport=0201,4,15",
     "> floor=road teleport=0201,4,15 block", "map/0101.map", "cannot step on"},
    {"item a rule names is missing", "Item.tsv", "蜘蛛油\t", "蛛丝油\t", "date/Mon/74.dat", "has no item 蜘蛛油"},
};

class SourceFaults : public ::testing::TestWithParam<SourceFault> {};

TEST_P(SourceFaults, AreFoundByTheCheck) {
  const SourceFault& f = GetParam();
  TempFolder temp;
  // The edit is made in a copy, so the source tree stays as it is for the other tests. The copy is
  // recursive because maps and npcs are subfolders.
  fs::copy(SourceTreeWorldFolder(), temp.path() / "world", fs::copy_options::recursive);
  // u8path reads the name as UTF-8, which names such as npcs/无名村.txt need where the native narrow
  // encoding is a different one.
  Edit(temp.path() / "world" / fs::u8path(f.file), f.from, f.to);
  ProblemList problems;
  BuildOptions options;
  options.art = ArtDetail::Minimal;
  // Without a built folder there is nothing to check, so a failed build ends the test here with
  // its problems printed.
  ASSERT_TRUE(BuildWorld(temp.path() / "world", temp.path() / "out", options, problems)) << Report(problems);
  CheckWorld(temp.path() / "out", problems);
  EXPECT_TRUE(Found(problems, f.reported_file, f.message)) << f.name << "\n" << Report(problems);
}

// Test names may hold only letters, digits and underscores, so the index stands in for the row's
// name with its blanks: the first row becomes Fault0.
INSTANTIATE_TEST_SUITE_P(Table, SourceFaults, ::testing::ValuesIn(kSourceFaults),
                         [](const auto& info) { return "Fault" + std::to_string(info.index); });

// Faults planted in the built folder.
struct FolderFault {
  const char* name;
  // Receives the root of a copied build and damages it in place.
  std::function<void(const fs::path&)> plant;
  // Can differ from the damaged file, because a fault may be reported where the data is used:
  // cutting date/NPC/4.Mxx short is reported for map/0101.map.
  const char* reported_file;
  const char* message;
};

// ReadText has finished before Spit reopens the file, as arguments are evaluated before the call.
// A file already shorter than the limit keeps its content.
void Truncate(const fs::path& p, size_t bytes) { Spit(p, ReadText(p).substr(0, bytes)); }

// Several rows leave everything but one property intact. The undecodable record is overwritten
// with as many 'x' bytes as the file had, so its size still fits; the small minimap is a properly
// encoded picture of 10 x 10. The 2 written to map/36.Mxx makes the check look for 3602.map, and
// the gap is reported for Vud.dll.
const FolderFault kFolderFaults[] = {
    {"pack record out of range", [](const fs::path& d) { Truncate(d / "date/NPC/4.Mxx", 3 * 11); }, "map/0101.map",
     "record 3 is out of range of date/NPC/4.Mxx"},
    {"pack record past the data", [](const fs::path& d) { Truncate(d / "date/Mon/1.dat", 100); }, "date/Mon/1.Mxx",
     "past the end"},
    {"undecodable pack record",
     [](const fs::path& d) { Spit(d / "date/fj/1.dat", std::string(ReadText(d / "date/fj/1.dat").size(), 'x')); },
     "map/0101.map", "cannot be decoded"},
    {"missing monster sound", [](const fs::path& d) { fs::remove(d / "Sound" / fs::u8path("鸡-2.wav")); },
     "Sound/鸡-2.wav", "missing sound"},
    {"missing event sound", [](const fs::path& d) { fs::remove(d / "Sound" / fs::u8path("HP恢复.Wav")); },
     "Sound/HP恢复.Wav", "missing sound"},
    {"sound that is no wave file", [](const fs::path& d) { Spit(d / "Sound" / fs::u8path("走.wav"), "RIFF"); },
     "Sound/走.wav", "not a playable wave"},
    {"missing item icon", [](const fs::path& d) { fs::remove(d / "date/Item/10.bmp"); }, "date/Item/10.bmp", "missing"},
    {"short offset file", [](const fs::path& d) { Truncate(d / "date/Mon/50.zb", 40); }, "date/Mon/50.zb",
     "no offset for frame"},
    {"missing spell offsets", [](const fs::path& d) { fs::remove(d / "date/Mgc/13/xy.txt"); }, "date/Mgc/13/xy.txt",
     "missing"},
    {"missing sub-map member", [](const fs::path& d) { Spit(d / "map/36.Mxx", "2\r\n"); }, "Vud.dll",
     "member 3602.map"},
    {"missing display-memory setting", [](const fs::path& d) { Spit(d / "DisplayMemory.cfg", "\"7\"\r\n"); },
     "DisplayMemory.cfg", "1 or 2"},
    {"minimap of the wrong size", [](const fs::path& d) { Spit(d / "map/0102.dat", EncodeBmp24(Canvas(10, 10))); },
     "map/0102.dat", "needs 250 x 250"},
    {"missing monster database", [](const fs::path& d) { fs::remove(d / "date/Rpg/21.dat"); }, "date/Rpg/21.dat",
     "missing"},
    {"template carrying a trigger",
     [](const fs::path& d) {
       // The trigger would empty Save2 after an insert into it. The check is expected to report it
       // by its name, t.
       testsupport::RunRawSqlOnWrapped(platform::ResolveGamePath(d, "\\date\\Sk.dat"),
                                       "CREATE TRIGGER t AFTER INSERT ON Save2 BEGIN DELETE FROM Save2; END;");
     },
     "date/Sk.dat", "unexpected trigger t"},
    {"monster database carrying a view",
     [](const fs::path& d) {
       // A view changes no table and no row, so it shows only among the objects of the database
       // schema.
       testsupport::RunRawSqlOnWrapped(d / "date/Rpg/21.dat", "CREATE VIEW v AS SELECT * FROM Mon1;");
     },
     "date/Rpg/21.dat", "unexpected view v"},
};

// Takes the shared build from DemoWorld and adds the parameter through WithParamInterface;
// TestWithParam would bring in a second Test base class.
class FolderFaults : public DemoWorld, public ::testing::WithParamInterface<FolderFault> {};

TEST_P(FolderFaults, AreFoundByTheCheck) {
  ASSERT_TRUE(built_) << build_report_;
  const FolderFault& f = GetParam();
  TempFolder temp;
  // The build is shared by all rows, so each one damages a copy of its own.
  fs::copy(Built(), temp.path() / "out", fs::copy_options::recursive);
  f.plant(temp.path() / "out");
  ProblemList problems;
  CheckWorld(temp.path() / "out", problems);
  EXPECT_TRUE(Found(problems, f.reported_file, f.message)) << f.name << "\n" << Report(problems);
}

// The prefix Table is used for SourceFaults as well; the suite name keeps the full test names
// apart.
INSTANTIATE_TEST_SUITE_P(Table, FolderFaults, ::testing::ValuesIn(kFolderFaults),
                         [](const auto& info) { return "Fault" + std::to_string(info.index); });

// Unlike the source faults above, these are ones the build itself must refuse.
TEST(WorldSources, BrokenSourcesStopTheBuildWithFileAndLine) {
  struct Case {
    const char* file;
    const char* from;
    const char* to;
    const char* reported_file;
    const char* message;
  };
  const Case cases[] = {
      {"maps/0103.txt", "X\n", "X?\n", "maps/0103.txt", "grid row is"},
      {"maps/0101.txt", "1 floor=brick npc", "1 floor=lava npc", "maps/0101.txt", "unknown floor 'lava'"},
      {"maps/legend.txt", "object=wall block", "object=castle block", "maps/legend.txt", "unknown object 'castle'"},
      {"art.txt", "monster 1 bird", "monster 1 dragon", "art.txt", "bad monster recipe"},
      {"sounds.txt", "按键1.wav = square 1200 0.03 0.35", "按键1.wav = hum 1200 0.03", "sounds.txt",
       "unknown wave 'hum'"},
  };
  // All cases run inside one test. The checks in this loop are EXPECTs, so one failing case does
  // not hide the ones after it.
  for (const Case& c : cases) {
    TempFolder temp;
    fs::copy(SourceTreeWorldFolder(), temp.path() / "world", fs::copy_options::recursive);
    Edit(temp.path() / "world" / fs::u8path(c.file), c.from, c.to);
    ProblemList problems;
    BuildOptions options;
    options.art = ArtDetail::Minimal;
    EXPECT_FALSE(BuildWorld(temp.path() / "world", temp.path() / "out", options, problems)) << c.file;
    // Found() does not look at the line, and here the problem must also carry a line number above
    // 0.
    bool found = false;
    for (const Problem& p : problems.Items())
      if (p.file == c.reported_file && p.line > 0 && p.message.find(c.message) != std::string::npos) found = true;
    EXPECT_TRUE(found) << c.message << "\n" << Report(problems);
  }
}

}  // namespace
}  // namespace worldgen
