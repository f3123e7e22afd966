// A full frame of a fixture sub-map drawn by the real SDL renderer into the real window, read
// back and saved as pictures under the test output folder ("test-output/" in the build folder).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/floating_text.h"
#include "core/screen_messages.h"
#include "core/game.h"
#include "platform/gfx_image.h"
#include "platform/ui.h"
#include "platform/window_sdl.h"
#include "render/draw_frame.h"
#include "render/set_glow.h"
#include "support/pack_fixtures.h"
#include "support/window_game.h"

namespace {

namespace colours = testsupport::colours;

std::filesystem::path OutputFolder() {
  const char* bin = std::getenv("REALM_BIN_DIR");
  std::filesystem::path folder = std::filesystem::path(bin ? bin : ".") / "test-output";
  std::filesystem::create_directories(folder);
  return folder;
}

bool Near(const platform::Color& c, worldgen::Rgba want) {
  return std::abs(c.r - want.r) <= 2 && std::abs(c.g - want.g) <= 2 && std::abs(c.b - want.b) <= 2;
}

// The sub-map: grass with a brown path, trees, two monsters (one right of the hero), an NPC,
// items on the ground, a floating number, a message and a level-gain sparkle.
void FillScene(realm::Game& game) {
  for (int x = 1; x <= 30; ++x) game.map.SetLayer(1, x, 18, 1, "2");
  for (int y = 12; y <= 24; y += 4) {
    game.map.SetLayer(1, 13, y, 2, "10001");
    game.map.SetLayer(1, 13, y, 3, "1");
  }
  testsupport::PlaceMonster(game, 1, 19, 18);
  testsupport::PlaceMonster(game, 2, 22, 14);
  game.map.Slots[2].Hp = 40;
  game.map.SetLayer(1, 15, 15, 3, "N药店老板1001");
  game.combat.GroundItems[1].Name = "金创药小";
  game.combat.GroundItems[1].Pic1 = testsupport::kItemIconNumber;
  game.map.SetGroundItemGrid(17, 20, 1);
  game.options.ShowAllItemNames = true;
  game.options.ShowDamageNumbers = true;
  game.options.ShowHeroName = true;
  realm::AddFloatingText(game, "25", 21, 13, 255, 255, 0);
  realm::PostMessage(game, "欢迎来到测试地图", 255, 255, 0);
  game.world.Fps = 32;
  game.world.TargetSlot = 2;
  game.world.TargetBarTicks = 50;
  for (auto [slot, name] : {std::pair{2, "剧毒头盔"}, {4, "剧毒项链"}, {6, "剧毒手镯"}, {8, "剧毒戒指"}}) {
    game.hero.Items[slot].Name = name;
  }
  realm::ComputeSetGlow(game);
}

TEST(RenderFrameWindow, FullFrameOfAFixtureSubMapInTheRealWindow) {
  std::string error;
  platform::DisplayOptions options;
  options.caption = "realmgame render test";
  platform::SdlDisplay display = platform::OpenSdlDisplay(options, &error);
  ASSERT_TRUE(display.gfx && display.window) << error;

  testsupport::WindowGame w(std::move(display));
  ASSERT_FALSE(w.folder.path().empty());
  testsupport::ShowDrawingScene(w);
  realm::Game& game = w.game;
  platform::Gfx* gfx = w.gfx.get();
  FillScene(game);

  realm::DrawFrame(game);
  realm::DrawFrame(game);

  platform::Image screen;
  ASSERT_TRUE(gfx->ReadPixels(game.textures.Screen, screen));
  ASSERT_EQ(screen.width, 720);
  ASSERT_EQ(screen.height, 448);
  EXPECT_TRUE(platform::SaveBmp(screen, OutputFolder() / "render_frame_screen.bmp"));
  // The whole window as the player sees it: the game screen at (39, 76) on black.
  gfx->BeginFrame();
  gfx->Clear(platform::kBlack);
  game.ui().Draw();
  platform::Image whole;
  ASSERT_TRUE(gfx->ReadPixels(platform::kWindow, whole));
  EXPECT_TRUE(platform::SaveBmp(whole, OutputFolder() / "render_frame_window.bmp"));
  gfx->Present();

  // Spot checks: floor, path, the hero over the monster at his right, the NPC, the icon.
  EXPECT_TRUE(Near(screen.At(5, 5), colours::kFloor1));
  EXPECT_TRUE(Near(screen.At(48 * 2 + 5, 32 * 7 + 30), colours::kFloor2));
  EXPECT_TRUE(Near(screen.At(336 + 9 + 15, 224 - 20 + 40), colours::kHeroBody));
  EXPECT_TRUE(Near(screen.At(384 + 4 + 30, 224 - 28 + 30), colours::kMonster));
  EXPECT_TRUE(Near(screen.At(48 * 4 + 6 + 10, 32 * 4 - 24 + 30), colours::kNpc));
  EXPECT_TRUE(Near(screen.At(48 * 6 + 10 + 12, 32 * 9 + 10 + 14), colours::kItemIcon));
  EXPECT_TRUE(Near(whole.At(39 + 5, 76 + 5), colours::kFloor1));
  EXPECT_TRUE(Near(whole.At(5, 5), worldgen::Rgb(0, 0, 0)));
}

}  // namespace
