/*
 * Plays the real program as a user would: it runs on its own X server, gets mouse and key input
 * from outside and is judged by the pictures read back. Control positions come from a second,
 * headless copy of the game's windows inside the test process, so tests can click by control name.
 * The usual order is CopyDemoWorld, then one of the MakeCharacter functions to write a save with
 * the game's own code, then PlayedGame, ToMainMenu and a start function. After the program has
 * saved, ReadSavedCharacter reads the result from the same folder.
 */
#include "support/played_game.h"

#include <csignal>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "flow/main_window.h"
#include "items/item_creation.h"
#include "platform/gfx_image.h"
#include "platform/ui.h"
#include "render/render_device.h"
#include "saves/character_creation.h"
#include "saves/load_game.h"
#include "flow/menu_start.h"
#include "saves/save_file.h"
#include "saves/save_game.h"
#include "support/headless_game.h"
#include "support/program_runs.h"
#include "trade/trade_setup.h"
#include "trade/trade_window.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {

constexpr int kWindowWidth = 800, kWindowHeight = 600;
// The bag's items start at this item slot.
constexpr int kBagFirst = 21;

// A headless game whose program folder is `folder`, for the game's own readers and writers.
struct GameOnFolder {
  explicit GameOnFolder(const fs::path& folder) : game(Services(folder)) {}
  // Runs while the object is still being constructed, so it may use only members declared above
  // `game`. The Ui is made from the window, the graphics and the clock, which is why those are set
  // before it.
  realm::Services Services(const fs::path& folder) {
    realm::Services s;
    s.clock = clock;
    s.random = std::make_shared<platform::ScriptedRandom>();
    s.gfx = std::make_shared<platform::NullGfx>();
    s.window = window;
    s.ui = std::make_shared<platform::Ui>(*window, *s.gfx, *clock);
    s.program_folder = folder;
    return s;
  }
  // The clock and the window must stay declared before `game`: members are initialised in this
  // order, and Services hands both pointers to the game's constructor.
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(1000);
  std::shared_ptr<platform::HeadlessWindow> window = std::make_shared<platform::HeadlessWindow>();
  realm::Game game;
};

// The game's windows with every panel, built once: the layout the real program shows.
HeadlessGame& Layout() {
  // Built on first use and deliberately left undeleted, so controls found through it stay valid
  // until the process ends.
  static HeadlessGame* layout = [] {
    auto* h = new HeadlessGame();
    realm::CreateMainWindow(h->game);
    realm::BuildGamePanels(h->game);
    realm::StartRenderDevice(h->game);
    realm::BuildTradeSetupPanel(h->game);
    realm::BuildTradeWindow(h->game);
    return h;
  }();
  return *layout;
}

}  // namespace

// The condition is tested before the time, so it runs at least once even with a zero limit, and
// once more after the last sleep. With a limit of 100 ms and pauses of 40 ms, a quick condition is
// tested at about 0, 40, 80 and 120 ms before the answer is false.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, std::chrono::milliseconds every) {
  const auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(every);
  }
}

// The world is generated once per process and copied for each caller. The lock is held through the
// copy too, so callers on several threads take turns. `why` may be null and is written only on
// failure.
bool CopyDemoWorld(const fs::path& folder, std::string* why) {
  static std::mutex lock;
  static fs::path built;
  static std::string failure;
  std::lock_guard<std::mutex> guard(lock);
  // Both empty means no attempt was made yet. A failed attempt is remembered as well, so later
  // calls return its message without running the generator again.
  if (built.empty() && failure.empty()) {
    const fs::path root = ProcessTempFolder("realm-demo-world");
    if (RunLogged(Quoted(BuiltProgram("worldgen")) + " build " + Quoted(root / "world") + " --world " +
                      Quoted(SourcePath("world")),
                  root / "worldgen.txt") == 0) {
      built = root / "world";
    } else {
      failure = "worldgen failed: " + ReadText(root / "worldgen.txt");
    }
  }
  if (built.empty()) {
    if (why) *why = failure;
    return false;
  }
  std::error_code ec;
  fs::create_directories(folder, ec);
  // Files of the same name are overwritten and others in the folder stay. The copy sets `ec` anew,
  // so the result speaks for the copy and not for the folder creation above it.
  fs::copy(built, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec && why) *why = "cannot copy the world: " + ec.message();
  return !ec;
}

// The place is relative to the game's window and taken from the headless layout, so it does not
// follow a panel the running program has moved. An unknown name gives an empty rectangle, which
// the click functions turn into false.
platform::Rect ControlRect(std::string_view name) {
  platform::Control* c = Layout().ui->Find(name);
  return c ? c->ScreenRect() : platform::Rect{};
}

// Measures how much of a control shows its own background, or the theme's face colour when it has
// none set. Text and child controls lower the share, so compare it with a threshold below 1.
double BackShown(const platform::Image& image, std::string_view name) {
  const platform::Control* c = Layout().ui->Find(name);
  if (c == nullptr) return 0;
  const platform::Color back = c->back_colour.value_or(platform::UiTheme{}.face);
  return Share(image, c->ScreenRect(),
               [back](platform::Color p) { return p.r == back.r && p.g == back.g && p.b == back.b; });
}

// Alpha is left out of the comparison; only red, green and blue must match exactly.
bool IsPanelFace(platform::Color c) {
  const platform::UiTheme theme;
  return c.r == theme.face.r && c.g == theme.face.g && c.b == theme.face.b;
}

// Pixels outside the image count neither as hits nor in the total. For an area of 100 pixels with
// 40 outside and 45 hits, the share is 45 / 60 = 0.75. An area wholly outside gives 0 instead of a
// division by zero.
double Share(const platform::Image& image, platform::Rect area, const std::function<bool(platform::Color)>& test) {
  size_t hits = 0, all = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
      ++all;
      hits += test(image.At(x, y)) ? 1 : 0;
    }
  return all ? static_cast<double>(hits) / static_cast<double>(all) : 0;
}

// Only pixels that lie in both pictures are compared, so pictures of different size are allowed.
double ChangedShare(const platform::Image& now, const platform::Image& before, platform::Rect area) {
  size_t differ = 0, all = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      if (x < 0 || y < 0 || x >= now.width || y >= now.height || x >= before.width || y >= before.height) continue;
      ++all;
      differ += !(now.At(x, y) == before.At(x, y));
    }
  return all ? static_cast<double>(differ) / static_cast<double>(all) : 0;
}

// Each step that fails returns early and leaves the later members null. Ok and Problem read the
// outcome from that, and the other methods test the pointers before using them.
PlayedGame::PlayedGame(const fs::path& folder, const PlayedGameSetup& setup)
    : folder_(folder), screen_width_(setup.screen_width), screen_height_(setup.screen_height) {
  // The server's folder is put beside the program folder: "run/game" gives "run/game-x".
  server_ = std::make_unique<XvfbServer>(screen_width_, screen_height_,
                                         folder_.parent_path() / (folder_.filename().string() + "-x"));
  if (!server_->Ok()) return;
  if (setup.window_manager) {
    // A small manager that keeps to the window hints full screen needs; its menus' font is
    // one every X server has.
    if (std::system("command -v evilwm > /dev/null 2>&1") != 0) return;
    window_manager_ = std::make_unique<ChildProgram>("evilwm", server_->Display(), folder_.parent_path() / "evilwm.log",
                                                     std::vector<std::string>{"-fn", "fixed"});
    // The manager must own the screen before the game's window is mapped.
    if (!WaitUntil(
            [&] {
              return std::system(("DISPLAY=" + Quoted(server_->Display()) +
                                  " xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window")
                                     .c_str()) == 0;
            },
            10s))
      return;
  }
  input_ = std::make_unique<XInput>(server_->Display());
  // The characters the test will type are put on the keyboard before the game starts, so the
  // mapping does not change under the running program.
  if (!input_->MapCharacters(setup.typed)) return;
  std::error_code ec;
  // The program is started from a copy inside the folder that holds its data, and its log goes
  // there too.
  fs::copy_file(BuiltProgram("realmgame"), folder_ / "realmgame", fs::copy_options::overwrite_existing, ec);
  if (ec) return;
  if (setup.as_nobody) {
    // Only the game gives up its user, group and extra groups; the X server keeps those of the
    // test. The "--" ends setpriv's own options, so the path after it is taken as the command.
    program_ =
        std::make_unique<ChildProgram>("setpriv", server_->Display(), folder_ / "realmgame.log",
                                       std::vector<std::string>{"--reuid=65534", "--regid=65534", "--clear-groups",
                                                                "--", (folder_ / "realmgame").string()});
  } else {
    program_ = std::make_unique<ChildProgram>(folder_ / "realmgame", server_->Display(), folder_ / "realmgame.log");
  }
  // Keys go to the window under the pointer when no window manager sets a focus; the window
  // starts in the middle of the screen.
  input_->MoveTo(screen_width_ / 2, screen_height_ / 2 + kWindowHeight / 2 - 20);
}

// The game is ended here while its X server still runs, since the members are destroyed only after
// this body.
PlayedGame::~PlayedGame() { Stop(); }

bool PlayedGame::Ok() const {
  return server_ && server_->Ok() && program_ && program_->Started() && XInput::Available();
}

// Meaningful only when Ok is false. The checks follow the constructor's order: `input_` is made
// after the window manager, so a null one points to that step. The last text also stands for a
// failed key mapping or program copy.
std::string PlayedGame::Problem() const {
  if (!server_ || !server_->Ok()) return "Xvfb could not be started";
  if (!input_) return "no window manager (evilwm) could be started";
  if (!XInput::Available()) return "xdotool is missing";
  return "realmgame could not be started";
}

bool PlayedGame::Running() { return program_ && program_->Running(); }

std::string PlayedGame::Log() const { return ReadText(folder_ / "realmgame.log"); }

bool PlayedGame::ServerScreen(platform::Image& out) const { return server_ && server_->Screen(out); }

platform::Rect PlayedGame::WindowOnScreen() const {
  // A screen of exactly the window's size is taken to be filled by it, so no window is looked up.
  // On a larger screen the window is searched by name, and the result is empty while it cannot be
  // found.
  if (screen_width_ == kWindowWidth && screen_height_ == kWindowHeight) return {0, 0, kWindowWidth, kWindowHeight};
  int x = 0, y = 0, w = 0, h = 0;
  if (!input_ || !input_->WindowGeometry("realmgame", x, y, w, h)) return {};
  return {x, y, x + w, y + h};
}

bool PlayedGame::Screen(platform::Image& out) const {
  if (screen_width_ == kWindowWidth && screen_height_ == kWindowHeight) return ServerScreen(out);
  const platform::Rect window = WindowOnScreen();
  // On a larger screen the picture is taken only while the window measures 800 x 600, so positions
  // from ControlRect fit it. At another size, or with no window yet, the answer is false.
  return window.Width() == kWindowWidth && window.Height() == kWindowHeight && server_ && server_->Screen(out, window);
}

// Takes screen coordinates as they are, whereas Click takes coordinates within the window.
bool PlayedGame::ClickOnScreen(platform::Point at, int button) { return input_ && input_->Click(at.x, at.y, button); }

// Still means that two pictures in a row, taken at least `gap` apart, are identical. `out` may be
// null and is filled only on success.
bool PlayedGame::WaitStill(std::chrono::milliseconds limit, platform::Image* out, std::chrono::milliseconds gap) {
  platform::Image last, now;
  return WaitUntil(
      [&] {
        if (!Screen(now)) return false;
        // `last` is empty on the first round, so one picture alone cannot count as still.
        const bool still = !last.pixels.empty() && now.pixels == last.pixels;
        if (still && out) *out = now;
        last = std::move(now);
        return still;
      },
      limit, gap);
}

// The window's place is asked for at each click, as it may have moved. With the window at (240,
// 180), the point (10, 20) is clicked at (250, 200) on the screen.
bool PlayedGame::Click(platform::Point at, int button, std::chrono::milliseconds held) {
  const platform::Rect window = WindowOnScreen();
  return input_ && !window.Empty() && input_->Click(window.left + at.x, window.top + at.y, button, held);
}

bool PlayedGame::ClickControl(std::string_view name, int button) {
  const platform::Rect r = ControlRect(name);
  if (r.Empty()) return false;
  // Aims at the middle of the control: edges at 100 and 180 give 140.
  return Click(platform::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2}, button);
}

// `at` counts from the control's upper left corner and is not checked against its size.
bool PlayedGame::ClickControlAt(std::string_view name, platform::Point at, int button) {
  const platform::Rect r = ControlRect(name);
  if (r.Empty()) return false;
  return Click(platform::Point{r.left + at.x, r.top + at.y}, button);
}

std::string WhereChanged(const platform::Image& a, const platform::Image& b) {
  if (a.width != b.width || a.height != b.height) return "sizes differ";
  // Starts inside out, so the first differing pixel sets all four edges. The right and lower edges
  // are exclusive: a single change at (5, 7) reads "5,7-6,8", and no change leaves the box empty.
  platform::Rect box{a.width, a.height, 0, 0};
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (!(a.At(x, y) == b.At(x, y)))
        box = platform::Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                             std::max(box.bottom, y + 1)};
  if (box.Empty()) return "none";
  return std::to_string(box.left) + "," + std::to_string(box.top) + "-" + std::to_string(box.right) + "," +
         std::to_string(box.bottom);
}

// The pictures go to a shared folder outside the test's own one, and the returned path is meant
// for the failure message.
std::string KeepImage(const platform::Image& image, const std::string& name) {
  const fs::path keep = fs::temp_directory_path() / "realm-e2e-shots";
  std::error_code ec;
  fs::create_directories(keep, ec);
  if (!platform::SaveBmp(image, keep / (name + ".bmp"))) return "(not kept)";
  return (keep / (name + ".bmp")).string();
}

std::string PlayedGame::KeepScreen(const std::string& name) const {
  platform::Image screen;
  return ServerScreen(screen) ? KeepImage(screen, name) : "(no screen)";
}

// SIGKILL cannot be caught, so the game gets no chance to save or tidy up. Afterwards Running is
// false and Stop returns -1.
void PlayedGame::Kill() {
  if (!program_) return;
  if (program_->Running()) ::kill(program_->Pid(), SIGKILL);
  program_->Terminate(std::chrono::seconds(5));  // reaps it
  program_.reset();
}

// Gives the program's exit status, or -1 when none is held. The pointer is reset, so a second
// call, such as the destructor's, does nothing.
int PlayedGame::Stop() {
  if (!program_) return -1;
  const int status = program_->Terminate(std::chrono::seconds(5));
  program_.reset();
  return status;
}

// Two signs are needed: the picture stands still within two seconds, and more than half of the
// game screen is nearly white.
bool TitleShown(PlayedGame& game) {
  platform::Image screen;
  return game.WaitStill(2s, &screen) &&
         Share(screen, kGameScreen, [](platform::Color c) { return c.r > 240 && c.g > 240 && c.b > 240; }) > 0.5;
}

// Captions and buttons cover part of a panel's face, so callers compare the share with a low limit
// such as 0.3 or 0.4. A screen that cannot be read counts as 0.
double PanelShown(PlayedGame& game, std::string_view name) {
  platform::Image screen;
  if (!game.Screen(screen)) return 0;
  return Share(screen, ControlRect(name), IsPanelFace);
}

// The two pictures must differ, which a waiting screen does not show, and more than half of the
// "PBkDown1" area must be other than black, which means the lower panel has been drawn.
bool GameRunning(PlayedGame& game) {
  platform::Image a, b;
  if (!game.Screen(a)) return false;
  std::this_thread::sleep_for(600ms);
  return game.Screen(b) && a.pixels != b.pixels &&
         Share(b, ControlRect("PBkDown1"), [](platform::Color c) { return c.r || c.g || c.b; }) > 0.5;
}

::testing::AssertionResult ToMainMenu(PlayedGame& game) {
  for (int title = 0; title < 2; ++title) {
    if (!WaitUntil([&] { return TitleShown(game); }, 120s))
      return ::testing::AssertionFailure()
             << "title " << title + 1 << " never showed ("
             << (game.Running() ? "the game still runs" : "the game has ended")
             << "): " << game.KeepScreen("title-" + std::to_string(title + 1)) << "; log: " << game.Log();
    game.Tap("Return");
  }
  // The name must be spelled as the control's own: for an unknown one ControlRect is empty, the
  // share stays 0 and the wait runs out.
  if (!WaitUntil([&] { return PanelShown(game, "MainMeun") > 0.4; }, 120s))
    return ::testing::AssertionFailure() << "no main menu: " << game.KeepScreen("main-menu") << "; log: " << game.Log();
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult StartLastCharacter(PlayedGame& game) {
  // The line is picked with a click and the arrow key, as the list takes it.
  if (!game.ClickControlAt("IdList", platform::Point{20, ControlRect("IdList").Height() - 10}) || !game.Tap("Down") ||
      !game.ClickControl("Command2"))
    return ::testing::AssertionFailure() << "no input";
  return StartAtNormalDifficulty(game);
}

::testing::AssertionResult StartAtNormalDifficulty(PlayedGame& game) {
  if (!WaitUntil([&] { return PanelShown(game, "PLevel") > 0.3; }, 60s))
    return ::testing::AssertionFailure() << "no difficulty panel: " << game.KeepScreen("start-level");
  // The opening story waits for a key once the map is loaded; a tap made while it still loads
  // comes before that wait, so the player taps again while the story stays.
  if (!game.ClickControl("I_Nm")) return ::testing::AssertionFailure() << "no input";
  // There is no pause between rounds, because WaitStill already takes its time. While the picture
  // stands still, Return is tapped and the round counts as not done. Only when it keeps changing
  // for three seconds is GameRunning asked.
  if (!WaitUntil(
          [&] {
            if (game.WaitStill(3s)) {
              game.Tap("Return");
              return false;
            }
            return GameRunning(game);
          },
          180s, 0ms))
    return ::testing::AssertionFailure() << "the game never ran: " << game.KeepScreen("start-run");
  return ::testing::AssertionSuccess();
}

// A fresh headless game is set up for each call, so the answer comes from the file as it is now.
// It is nullopt when there is no save path or the file cannot be read.
std::optional<realm::PlayerCharacter> ReadSavedCharacter(const fs::path& folder, std::string_view id) {
  GameOnFolder g(folder);
  const fs::path file = realm::SaveFilePath(g.game, id);
  if (file.empty()) return std::nullopt;
  auto read = realm::ReadSaveFile(file, id);
  if (!read) return std::nullopt;
  return read->hero;
}

std::optional<platform::Point> ReadSavedPosition(const fs::path& folder, std::string_view id) {
  auto hero = ReadSavedCharacter(folder, id);
  if (!hero) return std::nullopt;
  return platform::Point{hero->X, hero->Y};
}

// An empty text means success, and the other Make functions keep to the same rule.
std::string MakeCharacter(const fs::path& folder, std::string_view id, std::string_view zhiye) {
  GameOnFolder g(folder);
  if (auto s = realm::CreateCharacterFile(g.game, id, zhiye, false))
    return "cannot create " + std::string(id) + ": " + s->message;
  return {};
}

namespace {

// A new character with each named item in its item slot.
std::string MakeCharacterWithItemsInSlots(const fs::path& folder, std::string_view id, std::string_view zhiye,
                                          const std::vector<std::pair<std::string, int>>& items) {
  // The save is created first and then opened again by a second game object, so the items are
  // added to a character that went through the game's own writer and reader.
  if (std::string why = MakeCharacter(folder, id, zhiye); !why.empty()) return why;
  GameOnFolder g(folder);
  const fs::path file = realm::SaveFilePath(g.game, id);
  auto read = realm::ReadSaveFile(file, id);
  if (!read) return "cannot read the new save of " + std::string(id);
  // SaveItemsOnly takes its data from the game, so the saved hero has to be put there before the
  // items are set.
  g.game.hero = read->hero;
  for (const auto& [name, slot] : items) {
    realm::ItemRecord item = realm::CreateItemByName(g.game, name);
    // An unknown name gives an empty item. The function then returns before saving, which leaves
    // the new character on disk without the items.
    if (item.IsEmpty()) return "no item " + name + " in the world";
    // `slot` must lie within the hero's items. When two entries name the same slot, the later one
    // stays.
    g.game.hero.Items[static_cast<size_t>(slot)] = item;
  }
  if (!realm::SaveItemsOnly(g.game)) return "cannot save the items of " + std::string(id);
  return {};
}

}  // namespace

std::string MakeCharacterWithItem(const fs::path& folder, std::string_view id, std::string_view zhiye,
                                  std::string_view item_name, int slot) {
  return MakeCharacterWithItemsInSlots(folder, id, zhiye, {{std::string(item_name), slot}});
}

std::string MakeCharacterWithBagItems(const fs::path& folder, std::string_view id, std::string_view zhiye,
                                      const std::vector<std::string>& bag_items) {
  std::vector<std::pair<std::string, int>> items;
  // The size is read before the new entry is added, so the names go to slots 21, 22, 23 and on.
  // The number of names is not checked against the bag's size.
  for (const std::string& name : bag_items) items.emplace_back(name, kBagFirst + static_cast<int>(items.size()));
  return MakeCharacterWithItemsInSlots(folder, id, zhiye, items);
}

std::string MakeCharacterWithBagItem(const fs::path& folder, std::string_view id, std::string_view zhiye,
                                     std::string_view bag_item) {
  return MakeCharacterWithItem(folder, id, zhiye, bag_item, kBagFirst);
}

}  // namespace testsupport
