// A game controller in the real window: realm-scenario --window plugs in SDL's virtual
// controller, which the window's controller support sees arrive as a physical one. With it alone
// the hero runs, turns to a chicken penned beside the start, strikes it dead, opens the bag, and
// saves from the system panel through the pad's pointer; the save is read back from disk.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/dump_values.h"
#include "support/played_game.h"
#include "support/program_runs.h"
#include "world_builder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::BuiltProgram;
using testsupport::DumpNumber;
using testsupport::DumpValue;
using testsupport::Quoted;
using testsupport::ReadText;

constexpr const char* kPlay = R"(# A new warrior; from the first step of play on only the controller is used.
turns 5
key Enter
turns 5
key Enter
until visible IdList 2000
type ID 王五
choose Cb 战士
click Command1
choose IdList 王五      战士 等级：1   普通
click Command2
until visible PLevel
click I_Nm
turns 5
key Enter
turns 20
pad plug
turns 2
dump start.json
# The stick pushed far right runs two cells; pushed left the hero comes back.
pad stick 32000 0
until action 跑 50
pad stick 0 0
until action 停 50
dump ran.json
pad stick -32000 0
until action 跑 50
pad stick 0 0
until action 停 50
# Pushed a little down: the penned chicken stops him, and he faces it.
pad stick 0 12000
turns 40
pad stick 0 0
until action 停 50
dump facing.json
# A held strikes until the chicken is dead (a new one may have come in its place since).
pad down A
turns 60
dump struck.json
turns 240
pad up A
turns 30
pad press Back
until visible Psys2 20
dump bag.json
# Start opens the system panel over the bag; the first arrow points at its first entry
# (继续游戏), Down at 游戏存档, A saves.
pad press Start
until visible Psys1 20
pad press Down
turns 2
pad press Down
turns 2
pad press A
until hidden Psys1 20
turns 5
dump saved.json
quit
)";

// The demo world with a chicken penned in a corridor below the start cell (13, 13): crates on
// both sides and below, so it can only come up to the hero.
bool WriteWorldWithPennedChicken(const fs::path& sources) {
  fs::copy(testsupport::SourcePath("world"), sources, fs::copy_options::recursive);
  const fs::path map = sources / "maps/0101.txt";
  std::string text = ReadText(map);
  const size_t legend = text.find("\nlegend\n");
  const size_t grid = text.find("\ngrid\n");
  if (legend == std::string::npos || grid == std::string::npos) return false;
  std::vector<std::string> rows;
  size_t at = grid + 6;
  for (int y = 1; y <= 40; ++y) {
    const size_t end = text.find('\n', at);
    rows.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  const auto set = [&rows](int x, int y, char c) { rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)] = c; };
  for (int y = 14; y <= 17; ++y) set(12, y, 'x'), set(14, y, 'x');
  set(13, 17, 'x');
  set(13, 16, 'm');
  std::string rebuilt = text.substr(0, grid + 6);
  for (const std::string& r : rows) rebuilt += r + "\n";
  rebuilt += text.substr(at);
  rebuilt.insert(legend + 8, "m monster=鸡\n");
  std::ofstream(map, std::ios::binary) << rebuilt;
  return true;
}

TEST(PadWindow, AVirtualControllerWalksStrikesOpensTheBagAndSaves) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  SDL_version v;
  SDL_GetVersion(&v);
  if (SDL_VERSIONNUM(v.major, v.minor, v.patch) < SDL_VERSIONNUM(2, 24, 0))
    GTEST_SKIP() << "SDL before 2.24 has no virtual game controllers";
  const fs::path root = testsupport::FreshTempFolder("realm-pad");
  ASSERT_TRUE(WriteWorldWithPennedChicken(root / "world"));
  worldgen::FixtureOptions options;
  options.world_dir = root / "world";
  ASSERT_TRUE(worldgen::BuildFixtureWorld(root / "game", options));
  std::ofstream(root / "play.txt", std::ios::binary) << kPlay;
  fs::create_directories(root / "out");
  const std::string cmd = Quoted(BuiltProgram("realm-scenario")) + " --window --out " + Quoted(root / "out") + " " +
                          Quoted(root / "game") + " " + Quoted(root / "play.txt");
  ASSERT_EQ(testsupport::RunLogged(cmd, root / "log.txt"), 0) << ReadText(root / "log.txt");

  const auto dump = [&](const char* name) { return ReadText(root / "out" / name); };
  const std::string start = dump("start.json"), ran = dump("ran.json"), facing = dump("facing.json");
  EXPECT_EQ(DumpNumber(ran, "ViewX"), DumpNumber(start, "ViewX") + 2) << "the far push runs two cells right";
  EXPECT_EQ(DumpNumber(facing, "ViewX"), DumpNumber(start, "ViewX"));
  EXPECT_EQ(DumpNumber(facing, "Facing"), 4) << "faces down, towards the chicken";

  EXPECT_EQ(DumpNumber(facing, "TargetSlot"), 0);
  EXPECT_GT(DumpNumber(dump("struck.json"), "TargetSlot"), 0) << "A aimed at no monster";
  EXPECT_NE(DumpValue(dump("bag.json"), "windows").find("\"Psys2\""), std::string::npos) << "Back opened no bag";

  // The save made through the system panel holds the chicken's experience.
  const std::optional<realm::PlayerCharacter> saved = testsupport::ReadSavedCharacter(root / "game", "王五");
  ASSERT_TRUE(saved.has_value());
  EXPECT_GT(saved->Ex, 0) << "no experience saved: the chicken did not die or the save did not run";
  fs::remove_all(root);
}

}  // namespace
