/*
 * Writes main maps into a temporary program folder and checks what LoadMainMap puts into the
 * game's grid. A main map needs a count file in the map folder and one archive member per sub-map,
 * whose name joins the two numbers: 0102.map is sub-map 2 of main map 1. Loading takes the count
 * first and then reads the members. Trouble inside a text or an overlong script is only reported,
 * whereas broken data refuses the whole map and keeps the one already loaded.
 */
#include "maps/map_loading.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "map_fixture.h"
#include "map_writer.h"
#include "core/map_grid.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "support/program_runs.h"

namespace realm {
namespace {

namespace fs = std::filesystem;
using maps_test::EmptySubMap;
using maps_test::MakeGame;
using maps_test::TempFolder;

using testsupport::ReadText;

// Gives each test its own folder and a game on it without a toolkit, so message boxes can be
// checked only through the load result.
class MapLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmp.path().empty());
    game = MakeGame(tmp.path());
  }
  // A failed assertion here ends only this helper. The test itself goes on, with the failure
  // recorded.
  void Write(int n, const std::vector<SubMapSource>& subs) {
    std::string error;
    ASSERT_TRUE(WriteMainMap(tmp.path(), n, subs, &error)) << error;
  }
  fs::path At(std::string_view game_path) { return platform::ResolveGamePath(tmp.path(), game_path); }

  // Declared before the game so that it is destroyed after it, and the folder outlives the game
  // that uses it.
  TempFolder tmp;
  std::unique_ptr<Game> game;
};

TEST_F(MapLoading, ReadsEverySubMapIntoTheGrid) {
  SubMapSource town = EmptySubMap("小镇", 3, 2);
  town.Set(1, 1, 1, "12");
  town.Set(3, 2, 2, "10023");
  town.Set(2, 1, 4, "010200300040");
  town.ScriptLines = {"#MSG 欢迎"};
  SubMapSource cave = EmptySubMap("洞穴", 200, 200);
  // The last cell of a sub-map of the largest size checks the far end of both ranges.
  cave.Set(200, 200, 1, "7");
  Write(1, {town, cave});
  // A file beside the archive under a member's name is no part of the map.
  ASSERT_TRUE(platform::WriteFileAtomic(At("\\map\\0101.map"), "stale"));

  const MapLoadResult r = LoadMainMap(*game, 1);
  ASSERT_TRUE(r.ok) << r.detail;
  const MapGrid& m = game->map;
  EXPECT_EQ(game->world.MainMap, 1);
  EXPECT_EQ(m.SubMapCount, 2);
  EXPECT_EQ(m.SubMapName[1], "小镇");
  EXPECT_EQ(m.SubMapWidth[1], 3);
  EXPECT_EQ(m.SubMapHeight[1], 2);
  EXPECT_EQ(m.SubMapName[2], "洞穴");
  EXPECT_EQ(m.LayerText(1, 1, 1, 1), "12");
  EXPECT_EQ(m.LayerText(1, 3, 2, 2), "10023");
  EXPECT_EQ(m.LayerText(1, 2, 1, 4), "010200300040");
  EXPECT_EQ(m.LayerText(1, 4, 1, 1), "");  // beyond W stays empty
  EXPECT_EQ(m.LayerText(2, 200, 200, 1), "7");
  EXPECT_EQ(m.SubMapScript[1], "#MSG 欢迎\r\n");
  EXPECT_EQ(m.SubMapScript[2], "");
  // The members are read in memory: the map folder is neither read nor written.
  EXPECT_EQ(ReadText(At("\\map\\0101.map")), "stale");
  EXPECT_FALSE(fs::exists(At("\\map\\0102.map")));
}

TEST_F(MapLoading, BlockingMarkersBlockAndNpcMarkersStay) {
  SubMapSource sub = EmptySubMap("村", 5, 5);
  sub.Set(1, 1, 3, "0");
  sub.Set(1, 2, 3, "0-");
  sub.Set(1, 3, 3, "N老人1001");
  sub.Set(1, 4, 3, "1");
  sub.Set(1, 5, 3, "2");
  sub.Set(2, 1, 3, "-x");
  sub.Set(2, 2, 3, "other");
  Write(1, {sub});
  ASSERT_TRUE(LoadMainMap(*game, 1).ok);
  const MapGrid& m = game->map;
  struct Case {
    int x, y;
    bool blocked;
    const char* layer3;
  };
  // A 0, alone or with more behind it, and an N marker block the cell; -x does not, although it
  // holds a dash. The text of layer 3 stays readable in either case.
  const Case cases[] = {{1, 1, true, "0"},  {1, 2, true, "0-"},  {1, 3, true, "N老人1001"}, {1, 4, false, "1"},
                        {1, 5, false, "2"}, {2, 1, false, "-x"}, {2, 2, false, "other"},    {3, 3, false, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(m.Blocking(1, c.x, c.y).IsBlocked(), c.blocked) << c.x << "," << c.y;
    EXPECT_EQ(m.LayerText(1, c.x, c.y, 3), c.layer3);
  }
}

TEST_F(MapLoading, NonNumericFloorOrObjectShowsABoxAndLoadingGoesOn) {
  SubMapSource sub = EmptySubMap("村", 2, 2);
  sub.Set(1, 1, 1, "abc");
  sub.Set(1, 2, 2, "x12");
  sub.Set(2, 1, 1, "0");
  sub.Set(2, 1, 3, "abc");  // only layers 1 and 2 are checked
  sub.Set(2, 2, 1, "7z");   // starts with a number: no box
  Write(1, {sub});
  const MapLoadResult r = LoadMainMap(*game, 1);
  ASSERT_TRUE(r.ok);
  // Each box reads as the layer number and the text, in file order, column by column. The 0 on
  // layer 1 is reported as well, while 7z passes because it starts with a number other than zero.
  EXPECT_EQ(r.boxes, (std::vector<std::string>{"1 abc", "2 x12", "1 0"}));
  EXPECT_EQ(game->map.LayerText(1, 1, 1, 1), "abc");
  EXPECT_EQ(game->map.LayerText(1, 1, 2, 2), "x12");
  EXPECT_EQ(game->map.LayerText(1, 2, 2, 1), "7z");
}

TEST_F(MapLoading, TheBoxIsAModalMessageBoxOfTheToolkit) {
  SubMapSource sub = EmptySubMap("村", 1, 2);
  sub.Set(1, 1, 2, "门");
  sub.Set(1, 2, 1, "x");
  Write(1, {sub});
  auto ui_game = maps_test::MakeUiGame(tmp.path());
  ASSERT_TRUE(LoadMainMap(*ui_game, 1).ok);
  // The toolkit keeps the boxes it has shown. Layer 2 of cell 1,1 comes before layer 1 of cell
  // 1,2, because cells are checked in file order.
  const auto& history = ui_game->ui().ModalHistory();
  ASSERT_EQ(history.size(), 2u);
  EXPECT_EQ(history[0].request.text, "2 门");
  EXPECT_EQ(history[0].request.buttons, platform::MsgButtons::Ok);
  EXPECT_EQ(history[1].request.text, "1 x");
}

TEST_F(MapLoading, ScriptPast999LinesIsCutWithAWarning) {
  SubMapSource sub = EmptySubMap("村", 1, 1);
  for (int i = 1; i <= 1000; ++i) sub.ScriptLines.push_back("L" + std::to_string(i));
  Write(1, {sub});
  const MapLoadResult r = LoadMainMap(*game, 1);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.warnings.size(), 1u);
  EXPECT_TRUE(game->map.SubMapScript[1].ends_with("L999\r\n"));
}

// Every kind of broken map data leaves the loaded map, MainMap and the working grids alone.
TEST_F(MapLoading, BrokenMapDataKeepsTheCurrentMap) {
  SubMapSource good = EmptySubMap("好", 4, 4);
  good.Set(2, 2, 1, "99");
  good.Set(3, 3, 3, "0");
  Write(1, {good});
  ASSERT_TRUE(LoadMainMap(*game, 1).ok);
  // These two values are set by hand after the load, so a failed load that reset the working grids
  // would be noticed.
  game->map.SetOccupancy(3, 3, OccupancyCode::Blocked());
  game->map.SetGroundItemGrid(1, 1, 5);

  // Adds a member with any bytes, so that a file the normal writer would not produce can be put
  // into the archive.
  auto raw_member = [&](std::string name, std::string bytes) {
    ASSERT_TRUE(AddToMapArchive(At("\\Vud.dll"), {{name, bytes}}));
  };
  auto count_file = [&](int n, std::string bytes) {
    ASSERT_TRUE(platform::WriteFileAtomic(At("\\map\\" + std::to_string(n) + ".Mxx"), bytes));
  };
  // Main map 2: count file says 2, but member 0202.map is missing.
  Write(2, {EmptySubMap("a", 1, 1)});
  // Replaces the count for the single sub-map just written, so the loader has to look for a second
  // one.
  count_file(2, "2\r\n");
  // 3: truncated sub-map. 4: width 0. 5: height 201. 6: count 31. 7: count not a number.
  // 8: no count file at all (but members exist). 9: empty count file.
  count_file(3, "1");
  // The header promises four cells, but only one follows.
  raw_member("0301.map", platform::Utf8ToGbk("\"t\",2,2\r\n\"1\",\"\",\"\",\"\"\r\n"));
  count_file(4, "1");
  raw_member("0401.map", "\"w\",0,5\r\n");
  count_file(5, "1");
  raw_member("0501.map", "\"h\",5,201\r\n");
  // The grid has no sub-map 31, so the count itself has to be refused.
  count_file(6, "31");
  count_file(7, "x");
  raw_member("0801.map", WriteSubMapFile(EmptySubMap("b", 1, 1)));
  count_file(9, "");

  // Main maps 100 and -1 have no files at all. Everything is checked after each number, so the
  // first load that damages the state is named.
  for (int n : {2, 3, 4, 5, 6, 7, 8, 9, 100, -1}) {
    const MapLoadResult r = LoadMainMap(*game, n);
    EXPECT_FALSE(r.ok) << n;
    EXPECT_FALSE(r.error.empty()) << n;
    EXPECT_EQ(game->world.MainMap, 1) << n;
    EXPECT_EQ(game->map.SubMapCount, 1) << n;
    EXPECT_EQ(game->map.SubMapName[1], "好") << n;
    EXPECT_EQ(game->map.LayerText(1, 2, 2, 1), "99") << n;
    EXPECT_TRUE(game->map.Blocking(1, 3, 3).IsBlocked()) << n;
    EXPECT_TRUE(game->map.Occupancy(3, 3).IsBlocked()) << n;
    EXPECT_EQ(game->map.GroundItemGrid(1, 1), 5) << n;
  }
}

TEST_F(MapLoading, MissingOrBrokenArchiveIsRefused) {
  // The count file is there, so the refusal comes from the absent archive, and the detail has to
  // name it.
  ASSERT_TRUE(platform::WriteFileAtomic(At("\\map\\1.Mxx"), "1"));
  MapLoadResult r = LoadMainMap(*game, 1);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.detail.find("Vud.dll"), std::string::npos);
  // An archive that is not a ZIP file at all.
  ASSERT_TRUE(platform::WriteFileAtomic(At("\\Vud.dll"), "not a zip"));
  EXPECT_FALSE(LoadMainMap(*game, 1).ok);
  // A member whose compressed data is damaged (its checksum no longer matches).
  fs::remove(At("\\Vud.dll"));
  SubMapSource sub = EmptySubMap("a", 50, 50);
  for (int x = 1; x <= 50; ++x) sub.Set(x, x, 1, std::to_string(x * 7919));
  Write(1, {sub});
  std::string zip = ReadText(At("\\Vud.dll"));
  // XOR with a value other than zero changes each byte it touches, while the file keeps its
  // length.
  for (size_t i = 200; i < 260 && i < zip.size(); ++i) zip[i] = static_cast<char>(zip[i] ^ 0x5a);
  ASSERT_TRUE(platform::WriteFileAtomic(At("\\Vud.dll"), zip));
  r = LoadMainMap(*game, 1);
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.detail.find("0101.map"), std::string::npos) << r.detail;
  // No load has succeeded in this test, so the game is still in its starting state.
  EXPECT_EQ(game->world.MainMap, 0);
  EXPECT_EQ(game->map.SubMapCount, 0);
}

TEST_F(MapLoading, FolderAndFileNamesMatchInAnyLetterCase) {
  Write(1, {EmptySubMap("a", 1, 1)});
  // The new names differ from the game's own only in letter case, which matters on file systems
  // that tell cases apart.
  fs::rename(At("\\map"), tmp.path() / "MAP");
  fs::rename(At("\\Vud.dll"), tmp.path() / "VUD.DLL");
  const MapLoadResult r = LoadMainMap(*game, 1);
  EXPECT_TRUE(r.ok) << r.detail;
}

TEST_F(MapLoading, AFolderThatCannotBeWrittenLoadsAsAnyOther) {
  SubMapSource town = EmptySubMap("小镇", 20, 20);
  town.Set(2, 3, 1, "12");
  Write(1, {town, EmptySubMap("洞穴", 30, 30)});
  // In the child no file can grow (as in a folder the player cannot write, also for root).
  const pid_t child = ::fork();
  if (child == 0) {
    // Writing past the size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored the write just fails, and the loader could carry on.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_FSIZE, &none);
    // A failed check in the child would not reach the parent's test result, so the outcome travels
    // as the exit status. Leaving through _exit also skips the destructors, which would otherwise
    // remove the folder the parent still owns.
    const MapLoadResult r = LoadMainMap(*game, 1);
    ::_exit(r.ok && game->map.LayerText(1, 2, 3, 1) == "12" && game->map.SubMapCount == 2 ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The first half tells a normal exit from a death by signal, so a crash in the child fails the
  // test too.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace realm
