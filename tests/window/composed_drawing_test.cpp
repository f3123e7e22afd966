// The game's busy frame drawn by the game itself on the CPU must look as it did through SDL's
// software renderer: the game screen with monsters (one half off each edge), the hero in a
// translucent tint, tinted objects, a red flash over the screen, messages, floating numbers and
// the minimap, then every
// panel with its text, lines and the bottom bar, read back from two real windows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "core/floating_text.h"
#include "core/screen_messages.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "flow/main_window.h"
#include "platform/ui.h"
#include "platform/window_sdl.h"
#include "render/draw_frame.h"
#include "flow/menu_start.h"
#include "support/pack_fixtures.h"
#include "support/window_game.h"
#include "world_builder.h"

namespace {

struct ScopedRenderer {
  explicit ScopedRenderer(const char* name) { setenv("REALM_RENDERER", name, 1); }
  ~ScopedRenderer() { unsetenv("REALM_RENDERER"); }
};

void FillBusyScene(realm::Game& game) {
  realm::MapGrid& map = game.map;
  for (int x = 1; x <= 30; ++x)
    for (int y = 1; y <= 30; ++y) {
      map.SetLayer(1, x, y, 1, (x + y) % 2 ? "1" : "2");
      if ((x * 7 + y) % 5 == 0) {
        map.SetLayer(1, x, y, 2, "10001");
        map.SetLayer(1, x, y, 3, (x + y) % 3 == 0 ? "0" : "1");
      }
    }
  // Round the hero on (18, 18), and on the first and last drawn rows and columns.
  const int cells[][2] = {{19, 18}, {17, 17}, {20, 19}, {11, 14}, {25, 15}, {16, 11}, {21, 24}, {11, 11}};
  int slot = 1;
  for (const auto& c : cells) testsupport::PlaceMonster(game, slot++, c[0], c[1]);
  game.map.Slots[2].TintG = 80;
  game.map.Slots[2].TintB = 40;
  game.map.Slots[3].TintA = 120;
  game.map.Slots[3].Hp = 30;
  game.world.HeroTint = realm::Rgba{120, 255, 120, 160};
  game.world.ObjectTint = realm::Rgba{200, 200, 255, 255};
  // The screen's flash: a one-colour picture stretched over it, translucent.
  game.world.FlashMode = 3;
  game.world.FlashColour = realm::Rgba{255, 0, 0, 255};
  game.world.FlashAlpha = 48;
  game.options.ShowAllMonsterHp = true;
  game.options.ShowDamageNumbers = true;
  game.options.ShowHeroName = true;
  game.world.TargetSlot = 1;
  game.world.TargetBarTicks = 50;
  realm::AddFloatingText(game, "125", 19, 17, 255, 255, 0);
  for (int i = 0; i < 4; ++i) realm::PostMessage(game, "测试消息 Test " + std::to_string(i), 255, 255 - 60 * i, 0);
}

platform::Image DrawBusyFrame(const char* renderer) {
  ScopedRenderer chosen(renderer);
  platform::DisplayOptions options;
  options.caption = "realmgame composed drawing test";
  std::string error;
  platform::SdlDisplay display = platform::OpenSdlDisplay(options, &error);
  EXPECT_TRUE(display.gfx && display.window) << error;
  if (!display.gfx) return {};
  testsupport::WindowGame w(std::move(display));
  worldgen::FixtureOptions world;
  world.art = worldgen::ArtDetail::Full;
  EXPECT_TRUE(worldgen::BuildFixtureWorld(w.folder.path(), world));
  testsupport::WriteDrawingWorld(w.folder.path());
  realm::Game& game = w.game;
  realm::CreateMainWindow(game);
  realm::BuildGamePanels(game);
  testsupport::SetUpDrawingScene(game);
  realm::ShowControl(game, "PBkDown1", true);
  FillBusyScene(game);
  realm::DrawFrame(game);
  realm::DrawFrame(game);
  platform::Image whole;
  w.gfx->BeginFrame();
  w.gfx->Clear(platform::kBlack);
  game.ui().Draw();
  EXPECT_TRUE(w.gfx->ReadPixels(platform::kWindow, whole));
  w.gfx->Present();
  return whole;
}

TEST(ComposedDrawing, BusyFrameLooksAsThroughSdlsSoftwareRenderer) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display";
  const platform::Image composed = DrawBusyFrame("software");
  const platform::Image before = DrawBusyFrame("sdl-software");
  ASSERT_EQ(composed.width, 800);
  ASSERT_EQ(composed.height, 600);
  ASSERT_EQ(before.width, composed.width);
  ASSERT_EQ(before.height, composed.height);
  // SDL truncates where it modulates and blends, we round: a step or two either way.
  int differing = 0, coloured = 0;
  for (int y = 0; y < composed.height; ++y)
    for (int x = 0; x < composed.width; ++x) {
      const platform::Color p = composed.At(x, y), q = before.At(x, y);
      coloured += !(q == platform::kBlack);
      if (std::abs(p.r - q.r) > 2 || std::abs(p.g - q.g) > 2 || std::abs(p.b - q.b) > 2) {
        if (++differing <= 8)
          ADD_FAILURE() << "pixel " << x << "," << y << ": composed " << int(p.r) << "," << int(p.g) << "," << int(p.b)
                        << " sdl " << int(q.r) << "," << int(q.g) << "," << int(q.b);
      }
    }
  EXPECT_EQ(differing, 0);

  EXPECT_GT(coloured, 800 * 600 / 2) << "the frame shows next to nothing";
}

}  // namespace
