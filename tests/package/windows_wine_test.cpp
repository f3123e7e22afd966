// The Windows build as a player unpacks it, run under Wine: realm-scenario.exe plays a new
// character's first minutes (a Chinese name, so saves are named and written in GBK) and its dump
// equals the Linux program's for the same scenario and seed; realmgame.exe opens its window on a
// private X server and shows the title. Runs when the MinGW libraries are already built (the cold
// build takes far longer than a test may); otherwise skipped with the reason.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "package_suite.h"
#include "platform/gfx.h"
#include "platform/paths.h"
#include "support/played_game.h"
#include "support/program_runs.h"
#include "support/xvfb_server.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::Quoted;
using testsupport::ReadText;
using testsupport::RunLogged;

constexpr int kSeed = 7;

fs::path MingwCache() {
  if (const char* c = std::getenv("REALM_MINGW_CACHE")) return c;
  if (const char* c = std::getenv("XDG_CACHE_HOME"); c && *c == '/') return fs::path(c) / "realmgame-mingw";
  const char* home = std::getenv("HOME");
  return fs::path(home ? home : "/nonexistent") / ".cache/realmgame-mingw";
}

class WindowsUnderWine : public testsupport::PackageSuite {
 protected:
  static void SetUpTestSuite() {
    BeginSuite();
    unpacked_.clear();
    if (!fs::exists(MingwCache() / "prefix/.done-all")) {
      skip_ = "the MinGW libraries are not built (run bash scripts/windows once): " + MingwCache().string();
      return;
    }
    if (std::system("command -v wine > /dev/null 2>&1") != 0) {
      skip_ = "wine is not installed";
      return;
    }
    scratch_ = testsupport::FreshTempFolder("realm-wine");
    const fs::path log = scratch_ / "windows.log";
    if (RunLogged("bash " + Quoted(testsupport::SourcePath("scripts/windows")) + " --no-setup", log) != 0) {
      problem_ = "scripts/windows failed:\n" + ReadText(log);
      return;
    }
    unpacked_ = scratch_ / "unpacked";
    fs::create_directories(unpacked_);
    // The players' zip, then the tools' over it, as a developer unpacks them.
    for (const char* name : {"dist/realmgame-windows.zip", "dist/realmgame-windows-tools.zip"}) {
      const fs::path zip = testsupport::SourcePath(name);
      if (RunLogged("cd " + Quoted(unpacked_) + " && cmake -E tar xf " + Quoted(zip), scratch_ / "unzip.log") != 0) {
        problem_ = "cannot unpack " + zip.string() + ": " + ReadText(scratch_ / "unzip.log");
        return;
      }
    }
    // A Wine prefix of this test's own, quiet.
    ::setenv("WINEPREFIX", (scratch_ / "wine").c_str(), 1);
    ::setenv("WINEDEBUG", "-all", 1);
    ::setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
    // The prefix is made once, before any test: made by the first program run itself, its
    // set-up raced that run on a busy machine and the program never started.
    if (RunLogged("wineboot -i && wineserver -w", scratch_ / "wineboot.log") != 0) {
      problem_ = "cannot make the Wine prefix:\n" + ReadText(scratch_ / "wineboot.log");
      return;
    }
  }

  // A fresh program folder holding the unpacked world.
  static fs::path FreshFolder(const std::string& name) {
    const fs::path folder = scratch_ / name;
    fs::remove_all(folder);
    fs::copy(unpacked_ / "realmgame", folder, fs::copy_options::recursive);
    return folder;
  }

  // The file names in a program folder's Save folder.
  static std::set<std::string> SaveNames(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder / "Save", ec))
      names.insert(entry.path().filename().string());
    return names;
  }

  static ::testing::AssertionResult TitleUnderWine(const fs::path& folder, const std::string& locale);

  static fs::path unpacked_;
};

fs::path WindowsUnderWine::unpacked_;

TEST_F(WindowsUnderWine, PlayersZipHoldsTheGameAndVramtoolTheToolsZipTheTools) {
  struct Case {
    const char* zip;
    std::vector<std::string> holds, lacks;
  };
  const Case cases[] = {
      {"dist/realmgame-windows.zip",
       {"realmgame/realmgame.exe", "realmgame/vramtool.exe", ".dll"},
       {"worldgen.exe", "realm-scenario.exe"}},
      {"dist/realmgame-windows-tools.zip",
       {"realmgame/worldgen.exe", "realmgame/realm-scenario.exe"},
       {"realmgame.exe", ".dll"}},
  };
  for (const Case& c : cases) {
    const fs::path log = scratch_ / "listing.txt";
    ASSERT_EQ(RunLogged("cmake -E tar tf " + Quoted(testsupport::SourcePath(c.zip)), log), 0) << c.zip;
    const std::string listing = ReadText(log);
    for (const std::string& name : c.holds)
      EXPECT_NE(listing.find(name), std::string::npos) << c.zip << " lacks " << name;
    for (const std::string& name : c.lacks)
      EXPECT_EQ(listing.find(name), std::string::npos) << c.zip << " holds " << name;
  }
}

TEST_F(WindowsUnderWine, ScenarioDumpEqualsTheLinuxOne) {
  const fs::path scenario = testsupport::SourcePath("tests/integration/scenarios/new_character.txt");
  const fs::path linux_folder = FreshFolder("linux-game");
  const fs::path linux_out = scratch_ / "linux-out";
  ASSERT_EQ(testsupport::RunScenario(linux_folder, scenario, linux_out, kSeed), 0) << ReadText(linux_out / "log.txt");

  const fs::path windows_folder = FreshFolder("windows-game");
  const fs::path windows_out = scratch_ / "windows-out";
  fs::create_directories(windows_out);
  // Unix paths as the Windows program sees them (Wine's Z: drive).
  const std::string command = "cd " + Quoted(windows_folder) + " && wine realm-scenario.exe --seed " +
                              std::to_string(kSeed) + " --out \"$(winepath -w " + Quoted(windows_out) +
                              ")\" \"$(winepath -w " + Quoted(windows_folder) + ")\" \"$(winepath -w " +
                              Quoted(scenario) + ")\"";
  ASSERT_EQ(RunLogged(command, windows_out / "log.txt"), 0) << ReadText(windows_out / "log.txt");

  const std::string linux_dump = ReadText(linux_out / "saved.json");
  ASSERT_FALSE(linux_dump.empty());
  EXPECT_EQ(ReadText(windows_out / "saved.json"), linux_dump);
  // The Chinese name reaches the disk as the same Unicode name, not read in Windows' ANSI code page.
  const std::set<std::string> linux_saves = SaveNames(linux_folder);
  EXPECT_EQ(linux_saves.count("张三.xjs"), 1u);
  EXPECT_EQ(SaveNames(windows_folder), linux_saves);
}

// The game started in `folder` under Wine, with `locale` as the Unix locale, on a private X
// server: whether it shows the title, with what Wine said when not.
::testing::AssertionResult WindowsUnderWine::TitleUnderWine(const fs::path& folder, const std::string& locale) {
  const fs::path& scratch = scratch_;
  const fs::path starter = scratch / "start-realmgame";
  if (!platform::WriteFileAtomic(starter, "#!/bin/sh\ncd " + Quoted(folder) + " && LANG=" + locale +
                                              " LC_ALL=" + locale + " exec wine realmgame.exe\n"))
    return ::testing::AssertionFailure() << "cannot write " << starter;
  fs::permissions(starter, fs::perms::owner_all);
  testsupport::XvfbServer server(800, 600, scratch);
  if (!server.Ok()) return ::testing::AssertionFailure() << "Xvfb cannot be started";
  // A Wine session keeps the display it started on: one still running from the scenario would
  // put the window on no screen or another one.
  RunLogged("wineserver -k; wineserver -w", scratch / "wineserver.log");
  const fs::path log = scratch / "realmgame.log";
  testsupport::ChildProgram game(starter, server.Display(), log);
  if (!game.Started()) return ::testing::AssertionFailure() << "wine did not start";
  platform::Image screen;
  // Wine's first start in a new prefix sets it up, which takes a while.
  bool title = false;
  testsupport::WaitUntil([&] { return (title = server.Screen(screen) && ShowsTitle(screen)) || !game.Running(); }, 300s,
                         500ms);
  game.Terminate(5s);
  RunLogged("wineserver -k", scratch / "wineserver.log");
  if (!title) return ::testing::AssertionFailure() << "no title in " << folder << "; wine said: " << ReadText(log);
  return ::testing::AssertionSuccess();
}

TEST_F(WindowsUnderWine, RealmgameShowsTheTitle) { EXPECT_TRUE(TitleUnderWine(FreshFolder("window-game"), "C.UTF-8")); }

// A folder named in Chinese, in a locale whose Windows code page has no Chinese (Wine gives
// C.UTF-8 code page 1252): realm-scenario.exe reads the folder and scenario paths from the
// wide command line and its save lands under its Chinese name; the game starts there too.
TEST_F(WindowsUnderWine, RunsAndSavesInAFolderNamedInChinese) {
  const fs::path folder = FreshFolder("游戏 目录");
  const fs::path scenario = folder / "开始.txt";
  // Its preamble is included from beside it, under a Chinese name too.
  std::string steps = ReadText(testsupport::SourcePath("tests/integration/scenarios/new_character.txt"));
  const std::string preamble = "include ../../support/scenarios/to_menu.txt";
  ASSERT_NE(steps.find(preamble), std::string::npos) << steps;
  steps.replace(steps.find(preamble), preamble.size(), "include 开场.txt");
  std::ofstream(scenario, std::ios::binary) << steps;
  fs::copy_file(testsupport::SourcePath("tests/support/scenarios/to_menu.txt"), folder / "开场.txt");
  const std::string command =
      "cd " + Quoted(folder) + " && LANG=C.UTF-8 LC_ALL=C.UTF-8 wine realm-scenario.exe --seed " +
      std::to_string(kSeed) + " \"$(winepath -w " + Quoted(folder) + ")\" \"$(winepath -w " + Quoted(scenario) + ")\"";
  const fs::path log = scratch_ / "chinese-folder.log";
  ASSERT_EQ(RunLogged(command, log), 0) << ReadText(log);
  EXPECT_EQ(SaveNames(folder).count("张三.xjs"), 1u);
  EXPECT_FALSE(ReadText(folder / "saved.json").empty()) << "the dump goes beside the scenario";
  EXPECT_TRUE(TitleUnderWine(folder, "C.UTF-8"));
}

// The program icon the Linux build makes is in both players' programs: each image of the .ico
// is a resource of the .exe, byte counts as the resource compiler copies them.
TEST_F(WindowsUnderWine, ProgramsCarryTheIcon) {
  const std::string ico = ReadText(testsupport::SourcePath("build/pkg/realmgame.ico"));
  ASSERT_GE(ico.size(), 6u);
  const auto le = [&](size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k) v = v << 8 | static_cast<uint8_t>(ico[at + static_cast<size_t>(k)]);
    return v;
  };
  const uint32_t count = le(4, 2);
  ASSERT_GE(ico.size(), 6 + 16 * count);
  ASSERT_GT(count, 0u);
  for (const char* program : {"realmgame.exe", "vramtool.exe"}) {
    const fs::path listing = scratch_ / "resources.txt";
    ASSERT_EQ(RunLogged("x86_64-w64-mingw32-objdump -p " + Quoted(unpacked_ / "realmgame" / program), listing), 0);
    std::set<uint32_t> leaves;
    const std::string text = ReadText(listing);
    for (size_t at = text.find("Leaf: Addr:"); at != std::string::npos; at = text.find("Leaf: Addr:", at + 1)) {
      const size_t size = text.find("Size: 0x", at);
      if (size != std::string::npos)
        leaves.insert(static_cast<uint32_t>(std::stoul(text.substr(size + 8, 8), nullptr, 16)));
    }
    for (uint32_t k = 0; k < count; ++k) {
      const uint32_t bytes = le(6 + 16 * k + 8, 4);
      EXPECT_EQ(leaves.count(bytes), 1u) << program << " lacks the icon image of " << le(6 + 16 * k, 1) << " pixels";
    }
  }
}

}  // namespace
