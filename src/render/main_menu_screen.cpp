/*
 * Brings up the main menu: two pictures on black stand as a loading screen while the shared images
 * are read into game.textures, then the version line replaces them and the menu panel is made
 * visible. Both screens are drawn on the game screen surface, so StartRenderDevice must have run
 * first. The last of the shared loads places the snow flakes in game.combat with draws from the
 * game's own random generator.
 */
#include "render/main_menu_screen.h"

#include <string>

#include "core/control_names.h"
#include "core/game.h"
#include "core/events.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "render/draw_sprites.h"
#include "render/picture_screen.h"
#include "render/render_device.h"
#include "render/sprite_offsets.h"
#include "render/texture_loading.h"

namespace realm {

namespace {

std::string Num(int n) { return std::to_string(n); }

// The two surfaces stay in the texture store after the copy. Both pictures fit the 720 x 448
// screen: the small one ends at (680, 440), the large one at (450, 310).
void ShowLoadingPictures(Game& game) {
  TextureStore& store = game.textures;
  store.MenuSmall = LoadGamePicture(game, 8, 180, 40);
  store.MenuLarge = LoadGamePicture(game, 7, 190, 190);
  DispatchEvents(game);
  platform::Gfx& gfx = game.gfx();
  gfx.BeginFrame();
  TargetGameScreen(game);
  gfx.Clear(platform::kBlack);
  gfx.CopyRect(store.MenuSmall, platform::Rect{0, 0, 180, 40}, store.Screen, 500, 400);
  gfx.CopyRect(store.MenuLarge, platform::Rect{0, 0, 190, 190}, store.Screen, 260, 120);
  PresentGameScreen(game);
  DispatchEvents(game);
}

void LoadHeadLayer(Game& game) {
  TextureStore& store = game.textures;
  for (int f = 1; f <= kHeroFrames; ++f) {
    store.HeadLayer[f] = TextureSlot{LoadPackedTexture(game, "\\date\\Rpg\\Head", f), true};
  }
  // The result has kHeroFrames + 1 entries with entry 0 unused, so an offset and its HeadLayer
  // image share one index.
  store.HeadOffset = ReadSpriteOffsets(game.Path("\\date\\Rpg\\Head.zb"), kHeroFrames);
}

void LoadNpcOffsets(Game& game) {
  for (int i = 1; i <= kNpcImages; ++i) {
    const auto offsets = ReadSpriteOffsets(game.Path("\\date\\NPC\\" + Num(i) + ".zb"), kNpcFrames);
    // One table holds the offsets of all NPC pictures, and NpcIndex gives the place of a picture's
    // frame. An unreadable file still yields kNpcFrames + 1 entries, so offsets[f] stays in range
    // and those frames just have no offset.
    for (int f = 1; f <= kNpcFrames; ++f) game.textures.NpcOffsets[NpcIndex(i, f)] = offsets[f];
  }
}

void LoadMonsterOffsets(Game& game) {
  for (int i = 1; i <= kMonsterPictures; ++i) {
    const auto offsets = ReadSpriteOffsets(game.Path("\\date\\Mon\\" + Num(i) + ".zb"), kMonsterFrames);
    for (int f = 1; f <= kMonsterFrames; ++f) game.textures.MonsterOffsets[MonsterIndex(i, f)] = offsets[f];
  }
}

void LoadInterface(Game& game, int record) {
  game.textures.Interface[record] = TextureSlot{LoadPackedTexture(game, "\\date\\game", record), true};
}

void LoadInterfaceImages(Game& game) {
  TextureStore& store = game.textures;
  // Together with 14 and 13 below, this covers records 9 to 15, the range InterfaceTexture hands
  // out.
  for (int record : {10, 9, 11, 12, 15}) LoadInterface(game, record);
  for (int n = 0; n < kDigitImages; ++n) {
    store.Digits[n] = TextureSlot{LoadTextureFile(game, "\\date\\Number\\" + Num(n) + ".bmp"), true};
  }
  for (int record : {14, 13}) LoadInterface(game, record);
  store.SetGlowImage = TextureSlot{LoadTextureFile(game, "\\date\\Mgc\\Tz.tga"), true};
  store.SummonMark = TextureSlot{LoadTextureFile(game, "\\date\\Mgc\\Sp.bmp"), true};
  store.ScreenOverlay = TextureSlot{LoadTextureFile(game, "\\date\\Mgc\\Lj.bmp"), true};
}

// Each flake draws its y, then its x, then its picture: the order of the draws is part of
// the rule, so a seeded game snows the same.
void SeedSnowFlakes(Game& game) {
  platform::Random& random = game.random();
  for (SnowFlake& flake : game.combat.Flakes) {
    // With Rnd from 0 up to but not including 1, Y falls in 1..400, X in 50..749 and Picture in
    // 1..3; draws of 0.5 give 201, 400 and 2.
    flake.Y = 1 + static_cast<int32_t>(platform::IntFloor(random.Rnd() * 400));
    flake.X = 50 + static_cast<int32_t>(platform::IntFloor(random.Rnd() * 700));
    flake.Picture = 1 + static_cast<int32_t>(platform::IntFloor(random.Rnd() * 3));
  }
}

void ShowVersionLine(Game& game) {
  game.gfx().BeginFrame();
  TargetGameScreen(game);
  game.gfx().Clear(platform::kBlack);
  DrawText(game, kVersionLine, platform::kWhite, 20, 420);
  PresentGameScreen(game);
}

}  // namespace

void LoadSharedImages(Game& game) {
  LoadHeadLayer(game);
  LoadNpcOffsets(game);
  LoadMonsterOffsets(game);
  LoadInterfaceImages(game);
  SeedSnowFlakes(game);
}

void ShowMainMenuScreen(Game& game) {
  ShowLoadingPictures(game);
  LoadSharedImages(game);
  ShowVersionLine(game);
  if (platform::Control* menu = game.ui().Find(kMainMenu)) menu->visible = true;
  DispatchEvents(game);
}

}  // namespace realm
