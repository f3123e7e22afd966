// vramtool in real windows: the program itself on a private X server (its screen read back),
// and its window code on the SDL backend driven by real SDL events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/clock.h"
#include "platform/gfx_image.h"
#include "platform/paths.h"
#include "platform/window_sdl.h"
#include "vramtool/vram_window.h"
#include "support/xvfb_server.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

class VramToolWindow : public testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("realm_vramwin_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder / "program");
    std::ofstream(folder / "program" / "DisplayMemory.cfg", std::ios::binary) << "\"2\"\r\n";
  }
  void TearDown() override { fs::remove_all(folder); }

  std::string Setting() {
    std::string bytes;
    ReadWholeFile(folder / "program" / "DisplayMemory.cfg", bytes);
    return bytes;
  }

  // Where screenshots go for people to look at: the build folder when known.
  static fs::path ShotFolder() {
    const char* bin = std::getenv("REALM_BIN_DIR");
    const fs::path dir = bin ? fs::path(bin) / "screenshots" : fs::temp_directory_path() / "realm_screenshots";
    fs::create_directories(dir);
    return dir;
  }

  // The tool's window drawn in this process on the SDL backend.
  Image RenderInProcess() {
    DisplayOptions options;
    options.caption = std::string(vramtool::kCaption);
    options.width = vramtool::kWindowWidth;
    options.height = vramtool::kWindowHeight;
    SdlDisplay d = OpenSdlDisplay(options);
    Image img;
    if (!d.gfx) return img;
    ManualClock clock;
    Ui ui(*d.window, *d.gfx, clock);
    vramtool::VramWindow w(ui, folder / "program");
    ui.Render();
    d.gfx->ReadPixels(kWindow, img);
    return img;
  }

  fs::path folder;
};

TEST_F(VramToolWindow, RealProgramShowsItsWindowAndLeavesTheFileWhenClosed) {
  const char* bin = std::getenv("REALM_BIN_DIR");
  if (!bin) GTEST_SKIP() << "REALM_BIN_DIR not set";
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display for the in-process reference";
  // The program works in its own folder: run a copy that sits beside the setting file.
  const fs::path exe = folder / "program" / "vramtool";
  fs::copy_file(fs::path(bin) / "vramtool", exe);
  testsupport::XvfbServer server(640, 480, folder);
  if (!server.Ok()) GTEST_SKIP() << "Xvfb could not be started";
  testsupport::ChildProgram tool(exe, server.Display());
  ASSERT_TRUE(tool.Started());

  // Watch the screen until the window has been drawn and holds still.
  Image screen, shot;
  Rect box;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < until && tool.Running()) {
    if (server.Screen(screen)) {
      const Rect now = testsupport::InkBox(screen);
      if (now.Width() == vramtool::kWindowWidth && now.Height() == vramtool::kWindowHeight) {
        Image crop = testsupport::Crop(screen, now);
        // Same picture twice in a row: the window has finished its first frames.
        if (now == box && crop.pixels == shot.pixels) break;
        box = now;
        shot = std::move(crop);
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_TRUE(tool.Running()) << "the program ended on its own";
  ASSERT_EQ(box.Width(), vramtool::kWindowWidth) << "no window of the tool's size appeared";
  ASSERT_TRUE(SaveBmp(shot, ShotFolder() / "vramtool.bmp"));

  // It shows what the same window code draws here, with "2" read from its file.
  const Image reference = RenderInProcess();
  ASSERT_EQ(reference.width, shot.width);
  int differing = 0;
  for (size_t i = 0; i < shot.pixels.size(); ++i)
    if (!(shot.pixels[i] == reference.pixels[i])) ++differing;
  EXPECT_EQ(differing, 0);
  // Red hint text in its label, the low option's dot filled, the high one's empty.
  int red = 0;
  for (int y = 136; y < 177; ++y)
    for (int x = 8; x < 329; ++x)
      if (shot.At(x, y).r > 200 && shot.At(x, y).g < 60) ++red;
  EXPECT_GT(red, 200);
  // Option circles: 12 px at the left of the option, centred on its 17 px height.
  EXPECT_EQ(shot.At(22, 48 + 8), UiTheme{}.text) << "O2 is drawn selected";
  EXPECT_EQ(shot.At(22, 32 + 8), UiTheme{}.field) << "O1 is drawn empty";

  // The system's close (SIGTERM arrives as a quit) ends the tool without writing.
  EXPECT_EQ(tool.Terminate(std::chrono::seconds(10)), 0);
  EXPECT_EQ(Setting(), "\"2\"\r\n");
}

TEST_F(VramToolWindow, ClicksOnTheRealWindowStoreTheChoice) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
  DisplayOptions options;
  options.width = vramtool::kWindowWidth;
  options.height = vramtool::kWindowHeight;
  SdlDisplay d = OpenSdlDisplay(options);
  ASSERT_TRUE(d.gfx);
  ManualClock clock;
  Ui ui(*d.window, *d.gfx, clock);
  vramtool::VramWindow w(ui, folder / "program");
  ASSERT_TRUE(ui.Get("O2").Checked());
  const auto click = [](const Rect& r) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = (r.left + r.right) / 2;
      e.button.y = (r.top + r.bottom) / 2;
      SDL_PushEvent(&e);
    }
  };
  click(ui.Get("O1").ScreenRect());
  click(ui.Get("Command1").ScreenRect());
  for (int i = 0; i < 50 && !w.Finished(); ++i) ui.DispatchEvents();
  EXPECT_TRUE(w.Saved());
  EXPECT_EQ(Setting(), "\"1\"\r\n");
}

}  // namespace
