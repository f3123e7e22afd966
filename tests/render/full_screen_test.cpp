// The full-screen sequences: title fades, the main-menu screen with its shared loads, the
// opening story and the ending with its flag rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "maps/map_screen.h"
#include "maps/minimap_box.h"
#include "platform/ui.h"
#include "render/body_form.h"
#include "render/main_menu_screen.h"
#include "render/render_device.h"
#include "flow/story_screens.h"
#include "core/texture_store.h"
#include "render/title_screens.h"
#include "render_game.h"
#include "support/pack_fixtures.h"

namespace {

using platform::GfxCall;
using platform::GfxOp;
using rendertest::RenderGame;
using rendertest::SameColour;
namespace colours = testsupport::colours;

// The game's frame pictures and minimap box, and the panels the sequences show or hide.
void AddScreenControls(realm::Game& game) {
  // Left hidden: the sequences only show and hide controls, and a drawn form would cost every
  // one of the 1024 fade frames a full software copy of the game screen.
  platform::Ui& ui = game.ui();
  platform::Control& form = ui.AddForm("Form1", "", 39, 76, 722, 448);
  platform::Control& screen = ui.Add(form, platform::ControlKind::Panel, "GameScreen", 0, 0, 100, 100);
  (void)screen;
  realm::BuildFramePictures(game);
  realm::BuildMinimapBox(game);
  ui.Add(form, platform::ControlKind::Panel, "Pspt", 0, 0, 10, 10);
  ui.Add(form, platform::ControlKind::Panel, "MainMeun", 0, 0, 10, 10).visible = false;
}

class FullScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddScreenControls(r.game);
    testsupport::WriteDrawingWorld(r.folder.path());
    realm::StartRenderDevice(game);
  }
  bool Visible(const char* name) { return r.ui->Get(name).visible; }
  RenderGame r;
  realm::Game& game = r.game;
};

TEST_F(FullScreenTest, StartPutsTheGameScreenInItsBox) {
  const platform::Control& box = r.ui->Get("GameScreen");
  EXPECT_EQ(box.surface, game.textures.Screen);
  EXPECT_EQ(box.width, 722);
  EXPECT_EQ(box.height, 450);
  EXPECT_EQ(r.ui->Get("Form1").left, 39);
  EXPECT_EQ(r.ui->Get("Form1").top, 76);
}

TEST_F(FullScreenTest, TitleFadesRunFromBlackToFullColourAndBackOverASecondEach) {
  // A window timer fires while the titles wait for a key, right after each fade-in: it
  // reads the game screen back as the player sees it then.
  std::vector<platform::Image> after_fade_in;
  platform::Control& snap = r.ui->Add(r.ui->Get("Form1"), platform::ControlKind::Timer, "Snap", 0, 0, 0, 0);
  snap.on_timer = [&] {
    platform::Image image;
    r.gfx->ReadPixels(game.textures.Screen, image);
    if (after_fade_in.size() < 2 && image.At(0, 0).r == 255) after_fade_in.push_back(image);
  };
  snap.SetTimer(100, true);
  const uint64_t slept_before = r.clock->Slept();
  r.gfx->ClearCalls();
  realm::ShowTitleScreens(game);

  ASSERT_EQ(after_fade_in.size(), 2u);
  // Over white, the picture's own colours; its black frame keyed out shows the white.
  EXPECT_TRUE(
      SameColour(after_fade_in[0].At(180 + 5, 170 + 5), colours::kTitle.r, colours::kTitle.g, colours::kTitle.b));
  EXPECT_TRUE(SameColour(after_fade_in[0].At(180, 170), 255, 255, 255));
  EXPECT_TRUE(SameColour(after_fade_in[0].At(10, 10), 255, 255, 255));
  EXPECT_TRUE(
      SameColour(after_fade_in[1].At(150 + 5, 120 + 5), colours::kTitle.r, colours::kTitle.g, colours::kTitle.b));

  std::vector<platform::Color> clears;
  std::vector<GfxCall> pictures;
  for (const GfxCall& c : r.gfx->Calls()) {
    if (c.op == GfxOp::Clear && c.target == game.textures.Screen) clears.push_back(c.colour);
    if (c.op == GfxOp::Sprite && c.target == game.textures.Screen) pictures.push_back(c);
  }
  ASSERT_EQ(clears.size(), 4u * 256u);
  ASSERT_EQ(pictures.size(), 4u * 256u);
  for (int fade = 0; fade < 4; ++fade) {
    SCOPED_TRACE(fade);
    const bool in = fade % 2 == 0;
    const platform::Color first = clears[fade * 256];
    const platform::Color last = clears[fade * 256 + 255];
    EXPECT_EQ(first, in ? platform::kBlack : platform::kWhite);
    EXPECT_EQ(last, in ? platform::kWhite : platform::kBlack);
    EXPECT_EQ(pictures[fade * 256 + 255].colour, last);  // picture and background fade together
    EXPECT_EQ(pictures[fade * 256].x, fade < 2 ? 180 : 150);
    EXPECT_EQ(pictures[fade * 256].y, fade < 2 ? 170 : 120);
  }
  // The end of a fade-in shows the picture unchanged (white modulation) over white.
  EXPECT_EQ(pictures[255].colour, platform::kWhite);
  // After the last fade the screen is black through and through.
  const platform::Image screen = r.Screen();
  EXPECT_TRUE(SameColour(screen.At(10, 10), 0, 0, 0));
  EXPECT_TRUE(SameColour(screen.At(150 + 50, 120 + 50), 0, 0, 0));
  // Four fades, paced by the clock to a second each.
  EXPECT_EQ(r.clock->Slept() - slept_before, 4u * realm::kFadeMs);
  EXPECT_EQ(r.gfx->LiveTextures(), 0);  // both title pictures released
}

TEST_F(FullScreenTest, MainMenuScreenLoadsEverySharedPieceAndSeedsTheSnow) {
  r.random->Push(0.25);  // flake 0: y first
  r.random->Push(0.5);   // then x
  r.random->Push(0.9);   // then the picture
  r.gfx->ClearCalls();
  realm::ShowMainMenuScreen(game);
  const realm::TextureStore& store = game.textures;
  for (int f : {1, 140, 280}) {
    EXPECT_NE(store.HeadLayer[f].id, platform::TextureId::None);
    EXPECT_EQ(store.HeadOffset[f], (realm::SpriteOffset{testsupport::kHeadDx, testsupport::kHeadDy, true}));
  }
  EXPECT_TRUE(store.NpcOffsets[realm::NpcIndex(1, 12)].present);
  EXPECT_FALSE(store.NpcOffsets[realm::NpcIndex(2, 1)].present);  // no file for NPC image 2
  EXPECT_EQ(realm::MonsterOffset(store, 208, 1),
            (realm::SpriteOffset{testsupport::kMonsterDx, testsupport::kMonsterDy, true}));
  for (int n = 9; n <= 15; ++n) EXPECT_NE(store.Interface[n].id, platform::TextureId::None) << n;
  for (int n = 0; n <= 10; ++n) EXPECT_NE(store.Digits[n].id, platform::TextureId::None) << n;
  EXPECT_NE(store.SetGlowImage.id, platform::TextureId::None);
  EXPECT_NE(store.SummonMark.id, platform::TextureId::None);
  EXPECT_NE(store.ScreenOverlay.id, platform::TextureId::None);
  EXPECT_EQ(r.gfx->SurfaceSize(store.MenuSmall), (platform::Size{180, 40}));
  EXPECT_EQ(r.gfx->SurfaceSize(store.MenuLarge), (platform::Size{190, 190}));

  EXPECT_EQ(game.combat.Flakes[0].X, 400);
  EXPECT_EQ(game.combat.Flakes[0].Y, 101);
  EXPECT_EQ(game.combat.Flakes[0].Picture, 3);
  EXPECT_EQ(game.combat.Flakes[1].X, 50);  // the scripted sequence falls back to 0
  EXPECT_EQ(r.random->DrawCount(), 26 * 3);

  const auto& calls = r.gfx->Calls();
  const auto version = std::find_if(calls.begin(), calls.end(), [](const GfxCall& c) {
    return c.op == GfxOp::Text && c.text == realm::kVersionLine;
  });
  ASSERT_NE(version, calls.end());
  EXPECT_EQ(version->x, 20);
  EXPECT_EQ(version->y, 420);
  EXPECT_TRUE(Visible("MainMeun"));
}

TEST_F(FullScreenTest, OpeningStoryShowsRecordOneWithTheFrameHidden) {
  const int surfaces = r.gfx->LiveSurfaces();
  r.gfx->ClearCalls();
  realm::ShowOpeningStory(game);
  EXPECT_TRUE(SameColour(r.Screen().At(150 + 10, 100 + 10), colours::kStory.r, colours::kStory.g, colours::kStory.b));
  EXPECT_TRUE(SameColour(r.Screen().At(100, 100), 0, 0, 0));
  EXPECT_EQ(r.gfx->LiveSurfaces(), surfaces);  // the picture's surface is released
  for (const char* name : {"PbkUp", "PbkLeft", "PbkRight", "PBkDown1", "PbkDown2", "Pminimap"}) {
    EXPECT_TRUE(Visible(name)) << name;
  }
  const auto& calls = r.gfx->Calls();
  EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                          [](const GfxCall& c) { return c.op == GfxOp::CopyRect && c.x == 150 && c.y == 100; }));
}

TEST_F(FullScreenTest, EndingOpensTheNextDifficultyAndSendsTheHeroHome) {
  struct Case {
    int difficulty;
    int flag_before;
    int flag_after;
  };
  const Case cases[] = {{1, 0, 1}, {1, 1, 1}, {2, 0, 2}, {2, 1, 2}, {2, 2, 2}, {3, 2, 2}, {3, 5, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "difficulty " << c.difficulty << ", flag " << c.flag_before);
    RenderGame e;
    AddScreenControls(e.game);
    testsupport::WriteDrawingWorld(e.folder.path());
    realm::StartRenderDevice(e.game);
    realm::Game& g = e.game;
    g.world.Difficulty = c.difficulty;
    g.hero.EventFlags.fill(3);
    g.hero.EventFlags[20] = c.flag_before;
    g.hero.HP = 1;
    g.hero.HpMax = 90;
    g.hero.Mp = 2;
    g.hero.MpMax = 70;
    g.hero.MapS = 4;
    g.world.MainMap = 3;
    g.world.SubMap = 7;
    const uint64_t slept = e.clock->Slept();

    EXPECT_TRUE(rendertest::EndsTheGame(g, [&] { realm::RunEnding(g); }));

    EXPECT_EQ(g.hero.EventFlags[20], c.flag_after);
    for (int i = 1; i <= 40; ++i) {
      if (i == 20) continue;
      EXPECT_EQ(g.hero.EventFlags[i], 0) << i;
    }
    EXPECT_EQ(g.hero.HP, 90);
    EXPECT_EQ(g.hero.Mp, 70);
    EXPECT_EQ(g.hero.MapS, 0);
    EXPECT_EQ(g.hero.GoMain, 1);
    EXPECT_EQ(g.hero.GoSub, 1);
    EXPECT_EQ(g.hero.GoX, 13);
    EXPECT_EQ(g.hero.GoY, 13);
    EXPECT_EQ(g.world.MainMap, 1);
    EXPECT_EQ(g.world.SubMap, 1);
    EXPECT_FALSE(e.ui->Get("Pspt").visible);
    EXPECT_TRUE(g.world.ShutdownRequested);
    EXPECT_EQ(e.clock->Slept() - slept, 400u);  // 200 ms after the first two pictures
  }
}

TEST_F(FullScreenTest, BodyFormChangeReadsItsOffsetsAndDropsTheOldFrames) {
  testsupport::WriteGameOffsets(r.folder.path(), "\\date\\Rpg\\7.zb", {{1, 2}, {3, 4}});
  realm::SetBodyForm(game, 1);
  ASSERT_NE(realm::HeroOffset(game.textures.BodyOffset, 280).present, false);
  realm::SetBodyForm(game, 7);
  EXPECT_EQ(game.hero.BodyForm, 7);
  EXPECT_EQ(realm::HeroOffset(game.textures.BodyOffset, 2), (realm::SpriteOffset{3, 4, true}));
  EXPECT_FALSE(realm::HeroOffset(game.textures.BodyOffset, 3).present);
  EXPECT_EQ(game.textures.BodyTexturesForm, -1);
}

}  // namespace
