// The minimap box, the full-map window and the experience bar as the game builds them: places,
// the toggle and the option, opening, dragging and recentring the full map, bad pictures.
#include <gtest/gtest.h>

#include <string>

#include "canvas.h"
#include "combat/experience_bar.h"
#include "core/game.h"
#include "flow/main_window.h"
#include "image_codecs.h"
#include "maps/full_map_window.h"
#include "maps/minimap.h"
#include "maps/minimap_box.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "flow/menu_start.h"
#include "saves/options_panel.h"
#include "support/headless_game.h"

namespace realm {
namespace {

using platform::Control;
using platform::MouseButton;

// The game's windows as start-up builds them, a main map 1 with sub-map 1 current and the
// hero on grid cell (20, 30): ViewX 12, ViewY 22.
class MinimapWindows : public ::testing::Test {
 protected:
  MinimapWindows() {
    CreateMainWindow(game);
    BuildGamePanels(game);
    game.world.MainMap = 1;
    game.world.SubMap = 1;
    game.world.ViewX = 12;
    game.world.ViewY = 22;
  }
  Control& Get(std::string_view name) { return h.ui->Get(name); }
  // A 250 x 200 minimap picture for sub-map 0101.
  void WriteMinimap(std::string_view bytes = {}) {
    const std::filesystem::path file = h.folder.path() / "map" / "0101.dat";
    if (!bytes.empty()) {
      ASSERT_TRUE(testsupport::WriteTestFile(file, bytes));
      return;
    }
    worldgen::Canvas picture(250, 200);
    picture.Fill(worldgen::Rgb(10, 200, 10));
    ASSERT_TRUE(platform::WriteFileAtomic(file, worldgen::EncodeBmp24(picture)));
  }
  // Shows the picture and places it, as entering the sub-map and a step do.
  void ShowMinimap() {
    LoadMinimapPicture(game);
    PlaceMinimap(game);
  }
  // A window point of a control's top-left corner, moved by (dx, dy).
  platform::Point At(std::string_view name, int dx, int dy) {
    const platform::Rect r = Get(name).ScreenRect();
    return {r.left + dx, r.top + dy};
  }
  void Dispatch() { h.ui->DispatchEvents(); }
  bool FormInFront(std::string_view name) { return h.ui->Forms().back()->Name() == name; }

  testsupport::HeadlessGame h;
  Game& game = h.game;
};

TEST_F(MinimapWindows, StartUpBuildsTheBoxAndTheBackdropInTheirPlaces) {
  struct Case {
    const char* name;
    const char* parent;
    bool placed;  // whether the place and size below are fixed
    int left, top, width, height;
  };
  const Case cases[] = {
      {"Pminimap", "Form1", true, 699, -77, 100, 100},  // the option starts off: tucked away
      {"Iminimap", "Pminimap", true, 0, 0, 0, 0},
      {"Image1", "Pminimap", true, 0, 83, 15, 15},
      {"Form3", "", true, 0, 0, 800, 600},
      {"L", "Form3", false, 0, 0, 0, 0},
      {"L_MaxMap", "Form3", true, 662, 1, 137, 16},
      {"Label2", "Psys1", false, 0, 0, 0, 0},  // the system panel's entry keeps the bare name
      {"Form3.Label2", "Form3", false, 0, 0, 0, 0},
      {"Picture1", "Form3", true, 248, 120, 333, 333},
      {"MaxMap", "Picture1", false, 0, 0, 0, 0},
      {"EX", "Form3", true, 0, 596, 0, 9},
      {"PbkUp", "Form1", false, 0, 0, 0, 0},
      {"PbkLeft", "Form1", false, 0, 0, 0, 0},
      {"PbkRight", "Form1", false, 0, 0, 0, 0},
      {"PbkDown2", "Form1", true, 0, 448, 722, 8},
      {"PBkDown1", "Form1", true, 0, 456, 722, 48},
  };
  for (const Case& c : cases) {
    Control* control = h.ui->Find(c.name);
    ASSERT_NE(control, nullptr) << c.name;
    const std::string parent = control->Parent() ? control->Parent()->Name() : "";
    EXPECT_EQ(parent, c.parent) << c.name;
    if (!c.placed) continue;
    EXPECT_EQ(control->left, c.left) << c.name;
    EXPECT_EQ(control->top, c.top) << c.name;
    EXPECT_EQ(control->width, c.width) << c.name;
    EXPECT_EQ(control->height, c.height) << c.name;
  }
  // The bar lies below the 448 pixels of the game screen, and the main window holds it.
  EXPECT_EQ(Get("Form1").height, 456 + 48);
  EXPECT_EQ(Get("Form3.Label2").left, 239);
  EXPECT_EQ(Get("Form3.Label2").top, 472);
  EXPECT_EQ(Get("Label2").text, "继续游戏");
  EXPECT_EQ(Get("Form3.Label2").text, "地图可以拖动，在图上点击右键地图复位，点击黑色区域返回游戏");
  EXPECT_EQ(Get("L_MaxMap").text, "全地图查看");
  EXPECT_FALSE(Get("L_MaxMap").visible);
  EXPECT_EQ(Get("L").text, "realmgame 单机版");
  EXPECT_EQ(Get("Form3").text, "realmgame 单机版");
  const Control& mark = Get("Form1.Line1");
  EXPECT_EQ(mark.Parent(), &Get("Pminimap"));
  EXPECT_EQ(mark.x1, 50);
  EXPECT_EQ(mark.y1, 50);
  EXPECT_EQ(mark.line_width, 4);
  EXPECT_EQ(mark.fore_colour, (platform::Color{255, 0, 0, 255}));
  const Control& across = Get("Form3.Line1");
  const Control& down = Get("Form3.Line2");
  EXPECT_EQ(across.Parent(), &Get("Picture1"));
  EXPECT_EQ(across.y1, 168);
  EXPECT_EQ(across.y2, 168);
  EXPECT_EQ(down.x1, 168);
  EXPECT_EQ(down.x2, 168);
  // The frame, the minimap and the backdrop wait for a game.
  for (const char* name : {"PbkUp", "PbkLeft", "PbkRight", "PbkDown2", "PBkDown1", "Pminimap", "Form3"})
    EXPECT_FALSE(Get(name).visible) << name;
}

TEST_F(MinimapWindows, TheBoxShowsThePictureUnderTheHerosMark) {
  WriteMinimap();
  ShowMinimap();
  const Control& image = Get("Iminimap");
  EXPECT_NE(image.picture, platform::TextureId::None);
  EXPECT_EQ(image.width, 250);
  EXPECT_EQ(image.height, 200);
  // Grid cell (20, 30) covers the box's pixels 45..49 in both axes, beside the mark at 50.
  EXPECT_EQ(image.left + 19 * 5, 45);
  EXPECT_EQ(image.top + 29 * 5, 45);
}

// The option places the box and is saved; the small toggle moves it without touching the option.
TEST_F(MinimapWindows, OptionAndToggleMoveTheBox) {
  Control& box = Get("Pminimap");
  box.visible = true;
  Get("MainMeun").visible = false;
  Get("Psys1").visible = true;
  struct Step {
    const char* click;
    int left, top;
    bool option;
  };
  const Step steps[] = {
      {"LlistMinMap", 614, 8, true},    {"Image1", 699, -77, true}, {"Image1", 614, 8, true},
      {"LlistMinMap", 699, -77, false}, {"Image1", 614, 8, false},  {"LlistMinMap", 614, 8, true},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(h.ui->Click(s.click)) << s.click;
    EXPECT_EQ(box.left, s.left) << s.click;
    EXPECT_EQ(box.top, s.top) << s.click;
    EXPECT_EQ(game.options.ShowMinimap, s.option) << s.click;
  }
}

// The first width given to the bar opens the backdrop behind the game screen.
TEST_F(MinimapWindows, ExperienceBarOpensTheBackdropAndFollowsTheLevelShare) {
  struct Case {
    int level;
    int ex;
    int width;
  };
  const Case cases[] = {{10, 250, 200}, {10, 0, 0}, {1, 5, 400}, {0, 7, 0}, {3, -40, 0}, {2, 1000000, 800}};
  for (const Case& c : cases) {
    game.hero.Level = c.level;
    game.hero.Ex = c.ex;
    RefreshExperienceBar(game);
    EXPECT_EQ(Get("Form3.EX").width, c.width) << c.level << " " << c.ex;
    EXPECT_TRUE(Get("Form3").visible);
    EXPECT_TRUE(FormInFront("Form1"));
  }
}

TEST_F(MinimapWindows, FullMapOpensCentredDragsRecentresAndReturns) {
  WriteMinimap();
  ShowMinimap();
  RefreshExperienceBar(game);  // the character's load opens the backdrop
  Control& button = Get("L_MaxMap");
  button.visible = true;
  Control& map = Get("MaxMap");
  Control& across = Get("Form3.Line1");

  ASSERT_TRUE(h.ui->Click("L_MaxMap"));
  EXPECT_TRUE(game.world.Paused);
  EXPECT_TRUE(FormInFront("Form3"));
  EXPECT_EQ(map.picture, Get("Iminimap").picture);
  EXPECT_EQ(map.width, 250);
  EXPECT_EQ(map.height, 200);
  EXPECT_EQ(map.left, 125 - 5 * 12);
  EXPECT_EQ(map.top, 125 - 5 * 22);
  EXPECT_TRUE(across.visible);

  // Left-drag: the map follows the pointer pixel for pixel; the crosshair goes.
  const platform::Point grab = At("MaxMap", 40, 30);
  h.window->PushMouseDown(grab.x, grab.y);
  h.window->PushMouseMove(grab.x + 30, grab.y + 20);
  h.window->PushMouseMove(grab.x - 15, grab.y + 50);
  Dispatch();
  EXPECT_EQ(map.left, 65 - 15);
  EXPECT_EQ(map.top, 15 + 50);
  EXPECT_FALSE(across.visible);
  h.window->PushMouseUp(grab.x - 15, grab.y + 50);
  h.window->PushMouseMove(grab.x + 60, grab.y + 60);  // no button held: the map stays
  Dispatch();
  EXPECT_EQ(map.left, 50);
  EXPECT_EQ(map.top, 65);
  EXPECT_TRUE(game.world.Paused);

  // A right-click on the map puts the hero's cell back under the crosshair.
  const platform::Point on_map = At("MaxMap", 10, 10);
  h.window->PushClick(on_map.x, on_map.y, MouseButton::Right);
  Dispatch();
  EXPECT_EQ(map.left, 65);
  EXPECT_EQ(map.top, 15);
  EXPECT_TRUE(across.visible);

  // So does a click in the box beside the map, after another drag.
  const platform::Point again = At("MaxMap", 10, 10);
  h.window->PushMouseDown(again.x, again.y);
  h.window->PushMouseMove(again.x + 100, again.y + 5);
  h.window->PushMouseUp(again.x + 100, again.y + 5);
  Dispatch();
  EXPECT_EQ(map.left, 165);
  const platform::Point beside = At("Picture1", 20, 320);  // under the 200-pixel map
  h.window->PushClick(beside.x, beside.y);
  Dispatch();
  EXPECT_EQ(map.left, 65);
  EXPECT_EQ(map.top, 15);

  // The black area takes the player back to the running game.
  h.window->PushClick(20, 300);
  Dispatch();
  EXPECT_FALSE(game.world.Paused);
  EXPECT_TRUE(FormInFront("Form1"));
}

// Beside the game screen in play, the black area ends no pause it did not start.
TEST_F(MinimapWindows, BlackAreaInPlayLeavesOtherPausesAlone) {
  RefreshExperienceBar(game);
  Get("Form1").visible = true;
  game.world.Paused = true;  // the system panel, a story text, "#GAMESTOP"
  h.window->PushClick(20, 300);
  Dispatch();
  EXPECT_TRUE(game.world.Paused);
  EXPECT_TRUE(FormInFront("Form1"));
}

// A missing or unreadable picture: a black box, an empty full map, a line naming the file.
TEST_F(MinimapWindows, BadPicturesLeaveAnEmptyBoxAndSaySo) {
  struct Case {
    const char* what;
    std::string bytes;  // empty: no file at all
    const char* said;
  };
  const Case cases[] = {
      {"no file", "", "does not exist"},
      {"not a picture", "this is no picture", "cannot be read"},
      {"a cut bitmap", std::string("BM\x36\x00\x00\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00", 16), "cannot be read"},
  };
  RefreshExperienceBar(game);
  for (const Case& c : cases) {
    std::error_code ec;
    std::filesystem::remove(h.folder.path() / "map" / "0101.dat", ec);
    if (!c.bytes.empty()) WriteMinimap(c.bytes);
    testing::internal::CaptureStderr();
    ShowMinimap();
    const std::string log = testing::internal::GetCapturedStderr();
    const Control& image = Get("Iminimap");
    EXPECT_EQ(image.picture, platform::TextureId::None) << c.what;
    EXPECT_EQ(image.width, 0) << c.what;
    EXPECT_EQ(game.map.Minimap.Picture, "") << c.what;
    EXPECT_NE(log.find("map\\0101.dat"), std::string::npos) << c.what << ": " << log;
    EXPECT_NE(log.find(c.said), std::string::npos) << c.what << ": " << log;
    Get("L_MaxMap").visible = true;
    ASSERT_TRUE(h.ui->Click("L_MaxMap")) << c.what;
    EXPECT_EQ(Get("MaxMap").picture, platform::TextureId::None) << c.what;
    EXPECT_EQ(Get("MaxMap").width, 0) << c.what;
    h.window->PushClick(20, 300);
    Dispatch();
    EXPECT_FALSE(game.world.Paused) << c.what;
  }
}

}  // namespace
}  // namespace realm
