// The Debian package as a player gets it: built by scripts/package-deb (a Release build), unpacked
// into a scratch root with dpkg -x, its launcher started with HOME in a scratch folder. Judged by
// the package's control fields and files, the picture the X server shows, and the player's folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "package_suite.h"
#include "platform/gfx.h"
#include "platform/gfx_image.h"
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

// Output of a command line (its errors included); empty when it fails.
std::string Output(const std::string& command, const fs::path& scratch) {
  // A command that fails and one that prints nothing both come back as an empty string, so a
  // caller cannot tell them apart.
  const fs::path log = scratch / "output.txt";
  return RunLogged(command, log) == 0 ? ReadText(log) : std::string();
}

// Strips newlines and spaces from the end only; a string made up of nothing else becomes empty.
// Field needs this because dpkg-deb -f ends its output with a newline.
std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// The icon the X server holds for the shown window titled `title`: width, height, then one
// ARGB value per pixel (the window manager's icon property); empty when there is none.
std::vector<uint32_t> WindowIcon(const std::string& display, const std::string& title, const fs::path& scratch) {
  const std::string id = Trimmed(Output(
      "DISPLAY=" + Quoted(display) + " xdotool search --onlyvisible --name " + Quoted(title) + " | head -1", scratch));
  if (id.empty()) return {};
  // Every value as a number: by default xprop draws the icon as text art.
  const std::string text = Output(
      "DISPLAY=" + Quoted(display) + " xprop -id " + id + " -f _NET_WM_ICON 32c ' = $0+\\n' _NET_WM_ICON", scratch);
  std::vector<uint32_t> values;
  const size_t equals = text.find('=');
  if (equals == std::string::npos) return {};
  const char* p = text.c_str() + equals + 1;
  char* end = nullptr;
  for (unsigned long v = std::strtoul(p, &end, 10); end != p; v = std::strtoul(p, &end, 10)) {
    values.push_back(static_cast<uint32_t>(v));
    p = end;
    while (*p == ',' || *p == ' ' || *p == '\n') ++p;
  }
  return values;
}

// The same picture as the icon property gives it: black keyed out, ARGB per pixel.
std::vector<uint32_t> IconValues(const fs::path& picture) {
  std::string bytes;
  platform::Image image;
  if (!platform::ReadWholeFile(picture, bytes) || !platform::DecodeImage(bytes, image)) return {};
  platform::KeyOutBlack(image);
  std::vector<uint32_t> values{static_cast<uint32_t>(image.width), static_cast<uint32_t>(image.height)};
  for (const platform::Color& c : image.pixels)
    values.push_back(uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b);
  return values;
}

// Builds and unpacks the package once for the suite; the tests then share deb_ and root_. A test
// that changes the unpacked tree must work on a copy, as the upgrade test does, or it would alter
// what the others see.
class DebPackage : public testsupport::PackageSuite {
 protected:
  static void SetUpTestSuite() {
    // BeginSuite empties only the base class's fields; deb_ and root_ belong to this class and are
    // cleared here, so a repeated run in one process starts without old paths.
    BeginSuite();
    deb_.clear();
    root_.clear();
    if (std::system("command -v dpkg-deb > /dev/null 2>&1") != 0) {
      skip_ = "dpkg-deb is not installed: the Debian package cannot be built or unpacked here";
      return;
    }
    scratch_ = testsupport::FreshTempFolder("realm-package");
    const fs::path dist = testsupport::BuiltProgram("package-dist");
    // Emptied before the build, so that the search below cannot pick up a package left by an
    // earlier run.
    fs::remove_all(dist);
    const fs::path log = scratch_ / "package-deb.log";
    // The same build folder as scripts/package-deb by hand: its objects are shared, not built twice.
    const std::string build = "bash " + Quoted(testsupport::SourcePath("scripts/package-deb")) + " --no-setup " +
                              Quoted(testsupport::SourcePath("build/pkg")) + " " + Quoted(dist);
    if (RunLogged(build, log) != 0) {
      problem_ = "scripts/package-deb failed:\n" + ReadText(log);
      return;
    }
    // With an error code, a missing folder gives an empty loop instead of an exception, and the
    // check below reports it along with the build log.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dist, ec))
      if (entry.path().extension() == ".deb") deb_ = entry.path();
    if (deb_.empty()) {
      problem_ = "no .deb in " + dist.string() + "; log:\n" + ReadText(log);
      return;
    }
    // dpkg-deb -x only unpacks files: it needs no root rights, runs no maintainer scripts and
    // leaves the system's package database alone.
    root_ = scratch_ / "root";
    if (RunLogged("dpkg-deb -x " + Quoted(deb_) + " " + Quoted(root_), scratch_ / "dpkg.log") != 0)
      problem_ = "dpkg-deb -x failed: " + ReadText(scratch_ / "dpkg.log");
  }

  // A control field of the package.
  static std::string Field(const char* name) {
    return Trimmed(Output("dpkg-deb -f " + Quoted(deb_) + " " + name, scratch_));
  }

  // Starts the launcher `name` of `root` without a display: it prepares the player's folder and
  // starts the game, which cannot open its window and ends. `env` is put before the command.
  static void StartWithoutDisplay(const fs::path& root, const std::string& env, const fs::path& log,
                                  const char* name = "realmgame") {
    // The inherited XDG_DATA_HOME is dropped first, so only a value in `env` can set it again.
    // Naming the x11 driver keeps SDL from falling back to another one, and timeout ends a game
    // that hangs. The exit status is ignored because the game is expected to fail; callers judge
    // the folder it leaves.
    RunLogged("env -u XDG_DATA_HOME DISPLAY= SDL_VIDEODRIVER=x11 " + env + " timeout 120 " +
                  Quoted(root / "usr/games" / name),
              log);
  }

  static fs::path deb_, root_;
};

fs::path DebPackage::deb_, DebPackage::root_;

TEST_F(DebPackage, NamedByVersionDependsOnItsLibrariesAndHoldsProgramsWorldDesktopEntryAndIcon) {
  EXPECT_EQ(Field("Package"), "realmgame");
  EXPECT_EQ(deb_.filename().string(), "realmgame_" + Field("Version") + "_amd64.deb");
  const std::string depends = Field("Depends");
  for (const char* library : {"libsdl2-2.0-0", "libsdl2-image", "libsdl2-ttf", "libsdl2-mixer", "libsqlite3-0",
                              "libzip4", "libstdc++6", "fonts-wqy-zenhei"})
    EXPECT_NE(depends.find(library), std::string::npos) << library << " missing from Depends: " << depends;

  for (const char* launcher : {"usr/games/realmgame", "usr/games/vramtool"}) {
    const auto perms = fs::status(root_ / launcher).permissions();
    EXPECT_NE(perms & fs::perms::others_exec, fs::perms::none) << launcher;
  }
  // The programs players run are built without sanitizers.
  for (const char* program : {"usr/lib/games/realmgame/realmgame", "usr/lib/games/realmgame/vramtool"}) {
    const std::string bytes = ReadText(root_ / program);
    EXPECT_EQ(bytes.substr(0, 4),
              "\x7f"
              "ELF")
        << program;
    EXPECT_EQ(bytes.find("AddressSanitizer"), std::string::npos) << program << " is a sanitized build";
  }
  const fs::path world = root_ / "usr/share/games/realmgame";
  for (const char* part : {"date/Item/1.bmp", "Help/help.htm", "Config.cfg", "Save"})
    EXPECT_TRUE(fs::exists(world / part)) << part;

  const std::string desktop = ReadText(root_ / "usr/share/applications/realmgame.desktop");
  EXPECT_NE(desktop.find("\nExec=realmgame\n"), std::string::npos) << desktop;
  EXPECT_NE(desktop.find("\nIcon=realmgame\n"), std::string::npos) << desktop;
  const std::string icon = ReadText(root_ / "usr/share/icons/hicolor/64x64/apps/realmgame.png");
  ASSERT_GE(icon.size(), 24u);
  EXPECT_EQ(icon.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(icon.substr(16, 8), std::string("\0\0\0\x40\0\0\0\x40", 8)) << "not 64 x 64";
}

TEST_F(DebPackage, HoldsManualPagesCopyrightChangelogAndAMenuEntryPerProgram) {
  for (const char* page : {"realmgame.6.gz", "vramtool.6.gz"}) {
    const fs::path file = root_ / "usr/share/man/man6" / page;
    EXPECT_EQ(Output("man -l " + Quoted(file) + " | grep -q '^NAME' && echo shown", scratch_), "shown\n") << page;
  }
  EXPECT_TRUE(fs::exists(root_ / "usr/share/doc/realmgame/copyright"));
  EXPECT_TRUE(fs::exists(root_ / "usr/share/doc/realmgame/changelog.gz"));

  struct Entry {
    const char* file;
    const char* exec;
  };
  for (const Entry& e : {Entry{"realmgame.desktop", "realmgame"}, Entry{"vramtool.desktop", "vramtool"}}) {
    const std::string desktop = ReadText(root_ / "usr/share/applications" / e.file);
    EXPECT_NE(desktop.find(std::string("\nExec=") + e.exec + "\n"), std::string::npos) << e.file;
    EXPECT_NE(desktop.find("\nIcon=realmgame\n"), std::string::npos) << e.file;
    for (const char* key : {"\nName=", "\nName[zh_CN]=", "\nComment=", "\nComment[zh_CN]="})
      EXPECT_NE(desktop.find(key), std::string::npos) << e.file << " lacks " << key + 1;
  }
}

// lintian judges the package as the distribution's reviewers would: any error fails, and so
// does any warning, since every one it gave so far was something to fix in the package.
TEST_F(DebPackage, LintianFindsNoErrorOrWarning) {
  if (std::system("command -v lintian > /dev/null 2>&1") != 0) GTEST_SKIP() << "lintian is not installed";
  const fs::path log = scratch_ / "lintian.log";
  RunLogged("lintian --no-tag-display-limit " + Quoted(deb_), log);
  const std::string report = ReadText(log);
  std::vector<std::string> faults;
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find('\n', start);
    if (end == std::string::npos) end = report.size();
    const std::string line = report.substr(start, end - start);
    if (line.rfind("E: ", 0) == 0 || line.rfind("W: ", 0) == 0) faults.push_back(line);
    start = end + 1;
  }
  EXPECT_TRUE(faults.empty()) << "lintian said:\n" << report;
}

TEST_F(DebPackage, LauncherShowsTheTitleFromThePlayersOwnSeededFolder) {
  const fs::path home = scratch_ / "home-window";
  fs::create_directories(home);
  // The launcher is started with this process's environment: a scratch HOME for it, the real
  // one back afterwards for the tests that follow.
  struct Environment {
    std::string home, data;
    bool had_home = false, had_data = false;
    Environment() {
      if (const char* h = std::getenv("HOME")) had_home = true, home = h;
      if (const char* d = std::getenv("XDG_DATA_HOME")) had_data = true, data = d;
    }
    ~Environment() {
      had_home ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
      had_data ? ::setenv("XDG_DATA_HOME", data.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
    }
  } restore;
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_DATA_HOME");
  testsupport::XvfbServer server(800, 600, scratch_);
  if (!server.Ok()) GTEST_SKIP() << "Xvfb cannot be started";
  const fs::path log = scratch_ / "launcher.log";
  testsupport::ChildProgram game(root_ / "usr/games/realmgame", server.Display(), log);
  ASSERT_TRUE(game.Started());

  platform::Image screen;
  const bool title = testsupport::WaitUntil([&] { return server.Screen(screen) && ShowsTitle(screen); }, 120s, 200ms);
  ASSERT_TRUE(title) << "no title; launcher and game said: " << ReadText(log);
  EXPECT_TRUE(game.Running());

  // The window carries the program icon drawn into the world, keyed out as the sprites are.
  const std::vector<uint32_t> expected = IconValues(root_ / "usr/share/games/realmgame/date/Icon.bmp");
  ASSERT_GT(expected.size(), 2u) << "the installed world has no readable date/Icon.bmp";
  const std::vector<uint32_t> shown = WindowIcon(server.Display(), "realmgame", scratch_);
  ASSERT_GE(shown.size(), 2u) << "the game window has no icon";
  EXPECT_EQ(shown[0], expected[0]);
  EXPECT_EQ(shown[1], expected[1]);
  EXPECT_TRUE(shown == expected) << "the window's icon is not the world's icon picture";

  const fs::path folder = home / ".local/share/realmgame";
  EXPECT_EQ(ReadText(folder / "realmgame"), ReadText(root_ / "usr/lib/games/realmgame/realmgame"));
  EXPECT_EQ(ReadText(folder / ".installed-world.sha256"), ReadText(root_ / "usr/lib/games/realmgame/world.sha256"));
  EXPECT_EQ(ReadText(folder / "date/Item/1.bmp"), ReadText(root_ / "usr/share/games/realmgame/date/Item/1.bmp"));
  EXPECT_TRUE(fs::is_directory(folder / "Save"));
}

TEST_F(DebPackage, PlayersFolderFollowsXdgDataHome) {
  const fs::path home = scratch_ / "home-xdg";
  const fs::path data = scratch_ / "xdg-data";
  struct Case {
    const char* what;
    std::string env;
    fs::path folder;
  };
  const std::vector<Case> cases{
      {"unset", "", home / ".local/share/realmgame"},
      {"absolute", "XDG_DATA_HOME=" + Quoted(data), data / "realmgame"},
      {"relative, so ignored", "XDG_DATA_HOME=somewhere", home / ".local/share/realmgame"},
  };
  for (const Case& c : cases) {
    // The first and third cases expect the same folder, so without this the third would pass on
    // files left by the first.
    fs::remove_all(home);
    fs::remove_all(data);
    fs::create_directories(home);
    StartWithoutDisplay(root_, "HOME=" + Quoted(home) + " " + c.env, scratch_ / "xdg.log");
    EXPECT_TRUE(fs::exists(c.folder / "date/Item/1.bmp")) << c.what << ": " << ReadText(scratch_ / "xdg.log");
    EXPECT_TRUE(fs::exists(c.folder / "realmgame")) << c.what;
  }
  // vramtool shares the folder (and its display-memory file) with the game.
  fs::remove_all(home);
  fs::create_directories(home);
  // The home folder was emptied just above, so the files found below come from vramtool's start
  // and not from the game's.
  StartWithoutDisplay(root_, "HOME=" + Quoted(home), scratch_ / "xdg.log", "vramtool");
  EXPECT_TRUE(fs::exists(home / ".local/share/realmgame/vramtool"));
  EXPECT_TRUE(fs::exists(home / ".local/share/realmgame/DisplayMemory.cfg"));
}

TEST_F(DebPackage, NewerWorldFillsAndRefreshesButKeepsWhatThePlayerMade) {
  // A root of its own: this test installs a "newer" world over it.
  const fs::path root = scratch_ / "root-upgrade";
  fs::remove_all(root);
  ASSERT_EQ(RunLogged("cp -a " + Quoted(root_) + " " + Quoted(root), scratch_ / "cp.log"), 0);
  const fs::path home = scratch_ / "home-upgrade";
  fs::remove_all(home);
  fs::create_directories(home);
  const fs::path shared = root / "usr/share/games/realmgame";
  const fs::path folder = home / ".local/share/realmgame";
  StartWithoutDisplay(root, "HOME=" + Quoted(home), scratch_ / "first.log");
  ASSERT_TRUE(fs::exists(folder / "Config.cfg")) << ReadText(scratch_ / "first.log");

  auto write = [](const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(platform::WriteFileAtomic(file, text)) << file;
  };
  struct Case {
    const char* file;
    const char* players;   // what the player's folder holds before the upgrade; null: as seeded
    const char* newer;     // the newer world's file; null: unchanged
    const char* expected;  // null: as seeded
  };
  const std::vector<Case> cases{
      {"Help/help.htm", nullptr, "newer help", "newer help"},
      {"date/Item/2.bmp", "changed by the game", "newer picture", "changed by the game"},
      {"date/new/added.txt", nullptr, "added by the upgrade", "added by the upgrade"},
      {"Config.cfg", nullptr, "newer options", nullptr},
      {"DisplayMemory.cfg", "\"2\"\r\n", "\"1\"\r\n", "\"2\"\r\n"},
      {"Save/ab.xjs", "the player's save", "a shipped save", "the player's save"},
      {"date/Item/3.bmp", nullptr, nullptr, nullptr},
  };
  std::vector<std::string> seeded;
  for (const Case& c : cases) {
    seeded.push_back(ReadText(folder / c.file));
    if (c.players) write(folder / c.file, c.players);
    if (c.newer) write(shared / c.file, c.newer);
  }
  ASSERT_EQ(RunLogged("sh " + Quoted(testsupport::SourcePath("packaging/world-manifest")) + " " + Quoted(shared) + " " +
                          Quoted(root / "usr/lib/games/realmgame/world.sha256"),
                      scratch_ / "manifest.log"),
            0);

  StartWithoutDisplay(root, "HOME=" + Quoted(home), scratch_ / "second.log");
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(ReadText(folder / c.file), c.expected ? std::string(c.expected) : seeded[i]) << c.file;
  }
  EXPECT_EQ(ReadText(folder / ".installed-world.sha256"), ReadText(root / "usr/lib/games/realmgame/world.sha256"));
}

}  // namespace
