#pragma once
// End-to-end play: the built realmgame started as a player starts it, in its own program
// folder holding the demo world, on a private X server, driven by real X input (keys held for a
// moment, real clicks), and judged by what the X server shows and what lands on disk.
//
//   PlayedGame game(folder);                       // X server + realmgame in `folder`
//   WaitUntil([&] { return game.Shows(...); }, 60s);
//   game.ClickControl("Command1");                 // where the player sees that button
//   game.Tap("Return");
//   platform::Image screen; game.Screen(screen);   // the picture the X server holds
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/player_character.h"
#include "platform/gfx.h"
#include "support/x_input.h"
#include "support/xvfb_server.h"

namespace testsupport {

using namespace std::chrono_literals;

// Polls `done` every `every` until it holds (true) or `limit` has passed (false): the watchdog
// of every wait in an end-to-end test, so a game that never gets there fails instead of hanging.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
               std::chrono::milliseconds every = 100ms);

// Writes the demo world (built once per test program from the sources' world/) into `folder`.
// False with the reason in `why` when worldgen fails.
bool CopyDemoWorld(const std::filesystem::path& folder, std::string* why = nullptr);

// Where a control of the game's windows sits in the 800 x 600 window, from the game's own
// panels built once on headless services (main window, every game panel, the trade setup panel
// and the trade window). An empty rectangle for an unknown name. Names as the toolkit finds them
// ("IdList", "Form2.CMY", "Iitem(21)").
platform::Rect ControlRect(std::string_view name);
// Share (0..1) of control `name`'s pixels in `image` (a picture of the window) that show its own
// background colour: high while a panel with a background of its own is shown.
double BackShown(const platform::Image& image, std::string_view name);

// The game screen (Form1) in the 800 x 600 window.
constexpr platform::Rect kGameScreen{39, 76, 39 + 720, 76 + 448};
// The hero stands on screen cell (7, 7) of the game screen; this is its middle.
constexpr platform::Point kHeroOnScreen{kGameScreen.left + 7 * 48 + 24, kGameScreen.top + 7 * 32 + 16};

// The theme's panel face: most of a shown panel is this colour.
bool IsPanelFace(platform::Color c);
// Share (0..1) of the pixels of `area` of `image` for which `test` holds.
double Share(const platform::Image& image, platform::Rect area, const std::function<bool(platform::Color)>& test);
// Share (0..1) of the pixels of `area` that differ between two images of one size.
double ChangedShare(const platform::Image& now, const platform::Image& before, platform::Rect area);

// How the X server of a played game is set up.
struct PlayedGameSetup {
  // Every character the test will type that a US keyboard lacks (put on keys before the start).
  std::string typed;
  // The server's screen. On a larger one the 800 x 600 window lies where it is put, and window
  // pixels are found there.
  int screen_width = 800, screen_height = 600;
  // A window manager on the server, for what only one gives (full screen); the test skips when
  // none is installed.
  bool window_manager = false;
  // The program runs as the unprivileged user nobody: the tests run as root, who writes
  // anywhere, so a folder made read-only is read-only only to another user.
  bool as_nobody = false;
};

// Where two images of one size differ ("none" or "left,top-right,bottom"), for failure messages.
std::string WhereChanged(const platform::Image& a, const platform::Image& b);
// Keeps `image` as temp/realm-e2e-shots/`name`.bmp for a look after a failure; the file's path,
// for the failure message.
std::string KeepImage(const platform::Image& image, const std::string& name);

class PlayedGame {
 public:
  // Starts an X server and the built realmgame copied into `folder`, which must hold a game
  // world. The program's output goes to folder/realmgame.log.
  explicit PlayedGame(const std::filesystem::path& folder, const PlayedGameSetup& setup = {});
  ~PlayedGame();
  PlayedGame(const PlayedGame&) = delete;
  PlayedGame& operator=(const PlayedGame&) = delete;

  // Whether the server runs and the program was started; xdotool present.
  bool Ok() const;
  // Why not, for the skip message.
  std::string Problem() const;
  bool Running();
  // The program's process id while it runs; -1 once it ended.
  pid_t ProgramPid() const { return program_ ? program_->Pid() : -1; }
  const std::filesystem::path& Folder() const { return folder_; }
  XInput& Input() { return *input_; }
  // The program's output so far.
  std::string Log() const;

  // The X server's picture of the game window, in the window's 800 x 600 pixels.
  bool Screen(platform::Image& out) const;
  // The whole screen of the server, and where the game's window lies on it (its inside, no
  // frame; empty when it cannot be found).
  bool ServerScreen(platform::Image& out) const;
  platform::Rect WindowOnScreen() const;
  // A click at a pixel of the server's screen.
  bool ClickOnScreen(platform::Point at, int button = 1);
  // Waits until two screens taken `gap` apart are equal (nothing moves), within `limit`; the
  // still picture in `out` when given.
  bool WaitStill(std::chrono::milliseconds limit, platform::Image* out = nullptr,
                 std::chrono::milliseconds gap = 400ms);

  // Real input at window pixels (800 x 600) and by control name (its centre, or `at` inside it).
  bool Click(platform::Point at, int button = 1, std::chrono::milliseconds held = 60ms);
  bool ClickControl(std::string_view name, int button = 1);
  bool ClickControlAt(std::string_view name, platform::Point at, int button = 1);
  bool Tap(std::string_view key, std::chrono::milliseconds held = 40ms) { return input_->Tap(key, held); }
  bool Type(std::string_view utf8) { return input_->Type(utf8); }

  // Keeps the current screen as temp/realm-e2e-shots/`name`.bmp for a look after a failure;
  // the file's path, for the failure message.
  std::string KeepScreen(const std::string& name) const;

  // Ends the program (SIGTERM, then SIGKILL); its exit status or -1.
  int Stop();
  // Ends the program at once with SIGKILL, as a crash would: nothing of it runs any more.
  void Kill();

 private:
  std::filesystem::path folder_;
  int screen_width_ = 0, screen_height_ = 0;
  std::unique_ptr<XvfbServer> server_;
  std::unique_ptr<ChildProgram> window_manager_;
  std::unique_ptr<XInput> input_;
  std::unique_ptr<ChildProgram> program_;
};

// --- the way into a game, as a player goes ----------------------------------------------------
// A title stands still on the screen (white over most of the game screen).
bool TitleShown(PlayedGame& game);
// Share of control `name`'s pixels on the X server's screen in the panel face colour: high while
// that panel is shown.
double PanelShown(PlayedGame& game, std::string_view name);
// A game runs: its bottom bar is shown and the picture moves (the NPCs' steps, at least).
bool GameRunning(PlayedGame& game);
// Passes both titles with a tap each, once each stands still, and waits for the main menu.
::testing::AssertionResult ToMainMenu(PlayedGame& game);
// From the main menu: picks the last character of the list, continues at the normal difficulty
// and taps through the opening story until the game runs.
::testing::AssertionResult StartLastCharacter(PlayedGame& game);
// From the moment a character was continued: waits for the difficulty panel, picks the normal
// difficulty and taps through the opening story until the game runs.
::testing::AssertionResult StartAtNormalDifficulty(PlayedGame& game);

// --- what lands on disk, read with the game's own save reader ----------------------------------
// Character `id`'s saved record (position, items); nullopt when the save cannot be read.
std::optional<realm::PlayerCharacter> ReadSavedCharacter(const std::filesystem::path& folder, std::string_view id);
// The saved shown position (columns X, Y) of character `id`; nullopt when unreadable.
std::optional<platform::Point> ReadSavedPosition(const std::filesystem::path& folder, std::string_view id);
// Makes character `id` of class `zhiye` in `folder` through the game's own character creation.
// Empty when done, else why not.
std::string MakeCharacter(const std::filesystem::path& folder, std::string_view id, std::string_view zhiye);
// Makes character `id` of class `zhiye` in `folder` through the game's own character creation,
// with `item` (a name from the world's item table) in item slot `slot` (11..16 the belt, 21..
// the bag). Empty when done, else why not.
std::string MakeCharacterWithItem(const std::filesystem::path& folder, std::string_view id, std::string_view zhiye,
                                  std::string_view item, int slot);
// As MakeCharacterWithItem, the item in bag slot 21.
std::string MakeCharacterWithBagItem(const std::filesystem::path& folder, std::string_view id, std::string_view zhiye,
                                     std::string_view bag_item);
// The same with several items, in bag slots 21, 22, ... in order.
std::string MakeCharacterWithBagItems(const std::filesystem::path& folder, std::string_view id, std::string_view zhiye,
                                      const std::vector<std::string>& bag_items);

}  // namespace testsupport
