// Where the effects are drawn: the bolt falls from above the hero onto its cell, each frame
// shifted by its own offset; the boulder's last cell fades.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/skill_effects.h"
#include "support/headless_game.h"
#include "support/pack_fixtures.h"

namespace {

using platform::GfxCall;
using platform::GfxOp;

struct DrawingGame : testsupport::HeadlessGame {
  DrawingGame() {
    game.world.SubMap = 1;
    game.map.SubMapWidth[1] = 100;
    game.map.SubMapHeight[1] = 100;
    game.world.ViewX = 42;
    game.world.ViewY = 42;
    game.world.ScrollX = 6;
    game.world.ScrollY = -4;
    game.hero.Mp = 50;
  }
  // Frames 1..count of set `set` with offsets (k, 2k) for frame k.
  void WriteSet(int set, int count, const char* extension) {
    worldgen::Canvas c(4, 4);
    c.Fill(worldgen::Rgb(200, 200, 255));
    const std::string picture =
        std::string(extension) == ".bmp" ? testsupport::CanvasBmp(c) : testsupport::CanvasTga(c);
    std::vector<std::pair<int, int>> offsets;
    for (int k = 1; k <= count; ++k) {
      const std::string path = "\\date\\mgc\\" + std::to_string(set) + "\\" + std::to_string(k) + extension;
      ASSERT_TRUE(testsupport::WriteGameFile(folder.path(), path, picture));
      offsets.emplace_back(k, 2 * k);
    }
    ASSERT_TRUE(
        testsupport::WriteGameOffsets(folder.path(), "\\date\\mgc\\" + std::to_string(set) + "\\xy.txt", offsets));
  }
  // The sprites drawn by one frame of the skill pass.
  std::vector<GfxCall> Frame() {
    gfx->ClearCalls();
    realm::RunSkillEffects(game);
    std::vector<GfxCall> sprites;
    for (const GfxCall& c : gfx->Calls())
      if (c.op == GfxOp::Sprite) sprites.push_back(c);
    return sprites;
  }
};

TEST(SkillDrawing, TheBoltFallsFromAboveTheHeroOntoItsCell) {
  DrawingGame d;
  d.WriteSet(11, 8, ".tga");
  d.game.hero.M[11] = "??1";
  realm::StartSkillEffect(d.game, 11, 53, 47, 0, 0);
  EXPECT_TRUE(d.Frame().empty()) << "frame Count \\ 3 = 0 is not a picture";
  d.Frame();
  auto sprites = d.Frame();  // Count 3: frame 1 above the hero
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].x, 336 + 6 + 1);
  EXPECT_EQ(sprites[0].y, 160 - 4 + 2);
  for (int i = 0; i < 5; ++i) d.Frame();
  sprites = d.Frame();  // Count 9: frame 3 on the cell
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].x, (53 - 42 - 1) * 48 + 6 + 3);
  EXPECT_EQ(sprites[0].y, (47 - 42 - 1) * 32 - 4 + 6);
  EXPECT_EQ(sprites[0].colour, platform::kWhite);
}

TEST(SkillDrawing, TheBouldersLastCellFades) {
  for (int param : {1, 0}) {
    DrawingGame d;
    d.WriteSet(12, 8, ".bmp");
    realm::StartSkillEffect(d.game, 12, 60, 50, 2, param);
    d.Frame();
    const auto sprites = d.Frame();  // Count 2: frame 2, two steps to the right
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_EQ(sprites[0].x, (60 - 42 - 1) * 48 + 6 + 12 + 2);
    EXPECT_EQ(sprites[0].y, (50 - 42 - 1) * 32 - 4 + 4);
    EXPECT_EQ(sprites[0].colour.a, param == 0 ? 255 - 60 : 255) << param;
  }
}

}  // namespace
