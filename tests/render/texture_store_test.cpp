// The texture store: keying, lazy loads with their marks, the discards, the monster-image
// flush on a texture shortage, the failure message, and missing or broken pieces.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "render/render_device.h"
#include "render/texture_loading.h"
#include "core/texture_store.h"
#include "render_game.h"
#include "support/pack_fixtures.h"

namespace {

using platform::TextureId;
using rendertest::RenderGame;
using rendertest::SameColour;
using testsupport::SolidBmp;
using testsupport::WriteGameFile;
using testsupport::WriteGamePack;

// The shortage test compares this whole text with the box's, so the wording and the CR LF line
// breaks both count.
const char* const kFailureText =
    "游戏纹理创建错误！纹理空间不足！\r\n\r\n您的机器可能不适合使用D3D模式！或您的系统设置有问题！\r\n"
    "仔细阅读本游戏的帮助文档可能会帮助您解决该问题。";

// The grey is not black, so the transparency rule for black plays no part where this image is
// used. The tests only ask whether a texture was made from it.
std::string TinyBmp() { return SolidBmp(2, 2, worldgen::Rgb(100, 100, 100)); }

// Each picture gets a pack of its own with 208 identical records, so frames 1 to 208 of pictures 1
// to `pictures` can all be loaded.
void WriteMonsterPacks(const std::filesystem::path& folder, int pictures) {
  for (int p = 1; p <= pictures; ++p) {
    WriteGamePack(folder, "\\Date\\Mon\\" + std::to_string(p), std::vector<std::string>(208, TinyBmp()));
  }
}

// One image holds the edge cases side by side: pure black, pure white, an ordinary colour and (1,
// 1, 1), the value next to black. Reading the screen back shows which of them count as
// transparent.
TEST(TextureStore, BlackIsNeverDrawnAndWhiteOpaqueLeavesTheImageUnchanged) {
  RenderGame r;
  worldgen::Canvas canvas(4, 1);
  canvas.Set(0, 0, worldgen::Rgb(0, 0, 0));
  canvas.Set(1, 0, worldgen::Rgb(255, 255, 255));
  canvas.Set(2, 0, worldgen::Rgb(200, 30, 30));
  canvas.Set(3, 0, worldgen::Rgb(1, 1, 1));
  WriteGamePack(r.folder.path(), "\\Date\\Mon\\1", {testsupport::CanvasBmp(canvas)});
  realm::StartRenderDevice(r.game);
  const TextureId texture = realm::MonsterTexture(r.game, 1, 1);
  ASSERT_NE(texture, TextureId::None);

  // The background is blue, which no pixel of the image has. A skipped pixel then reads as blue,
  // while black drawn by mistake would read as (0, 0, 0).
  realm::TargetGameScreen(r.game);
  r.gfx->Clear(platform::Color{0, 0, 255, 255});
  realm::DrawTexture(r.game, texture, 10, 10);
  const platform::Image screen = r.Screen();
  EXPECT_TRUE(SameColour(screen.At(10, 10), 0, 0, 255));  // black: the background shows
  EXPECT_TRUE(SameColour(screen.At(11, 10), 255, 255, 255));
  EXPECT_TRUE(SameColour(screen.At(12, 10), 200, 30, 30));
  EXPECT_TRUE(SameColour(screen.At(13, 10), 1, 1, 1));  // near-black is a colour
}

// The flush depends on how many monster textures are loaded. With 301 the shortage throws them out
// and the load succeeds; with 300 they stay, the failure box appears and the game ends. The two
// cases sit on either side of that limit.
TEST(TextureStore, ShortageFlushesMonsterImagesOnlyAboveThreeHundred) {
  struct Case {
    int monsters_loaded;
    bool flushed;
  };
  for (const Case c : {Case{301, true}, Case{300, false}}) {
    SCOPED_TRACE(c.monsters_loaded);
    RenderGame r;
    WriteMonsterPacks(r.folder.path(), 2);
    realm::StartRenderDevice(r.game);
    for (int i = 0; i < c.monsters_loaded; ++i) {
      // Frames are counted through picture 1 and then picture 2: i = 207 gives (1, 208), i = 208
      // gives (2, 1) and i = 300 gives (2, 93). Every request is a new frame, so each one adds a
      // texture.
      ASSERT_NE(realm::MonsterTexture(r.game, 1 + i / 208, 1 + i % 208), TextureId::None);
    }
    ASSERT_EQ(r.game.textures.MonsterTextureCount, c.monsters_loaded);
    // The limit is set to the number of textures alive now, so the next creation fails unless
    // something is released first.
    r.gfx->SetTextureLimit(r.gfx->LiveTextures());  // texture memory is full from here on

    TextureId next = TextureId::None;
    // Frame 200 of picture 2 lies beyond the last one loaded, (2, 93), so the request cannot be
    // met from the store and has to create a texture.
    const bool ended = rendertest::EndsTheGame(r.game, [&] { next = realm::MonsterTexture(r.game, 2, 200); });
    EXPECT_EQ(ended, !c.flushed);
    if (c.flushed) {
      EXPECT_NE(next, TextureId::None);
      // The flush empties the family before the load is tried again, so the count starts over and
      // the new frame is the only one in it.
      EXPECT_EQ(r.game.textures.MonsterTextureCount, 1);
      EXPECT_EQ(r.gfx->LiveTextures(), 1);
      // The loaded mark goes together with the texture. If it stayed, the frame would count as
      // loaded and not be read again.
      EXPECT_FALSE(r.game.textures.MonsterImages[realm::MonsterIndex(1, 1)].loaded);
      EXPECT_TRUE(r.Modals().empty());
      EXPECT_FALSE(r.game.world.ShutdownRequested);
    } else {
      EXPECT_EQ(next, TextureId::None);
      ASSERT_EQ(r.Modals().size(), 1u);
      EXPECT_EQ(r.Modals()[0].request.text, kFailureText);
      EXPECT_EQ(r.Modals()[0].request.buttons, platform::MsgButtons::Ok);
      EXPECT_TRUE(r.game.world.ShutdownRequested);
      // A shortage that cannot be cured ends the game: the main flag drops, shutdown is requested
      // and the textures already loaded are released too.
      EXPECT_FALSE(r.game.world.Running);
      EXPECT_EQ(r.gfx->LiveTextures(), 0);
    }
  }
}

// The request that runs short is for an NPC, yet the monster images make room for it. The monster
// count ends at 0, not 1, because the texture made after the flush belongs to the NPC family.
TEST(TextureStore, AnyFamilysShortageMayFlushTheMonsterImages) {
  RenderGame r;
  WriteMonsterPacks(r.folder.path(), 2);
  WriteGamePack(r.folder.path(), "\\date\\NPC\\1", std::vector<std::string>(12, TinyBmp()));
  realm::StartRenderDevice(r.game);
  for (int i = 0; i < 301; ++i) realm::MonsterTexture(r.game, 1 + i / 208, 1 + i % 208);
  r.gfx->SetTextureLimit(r.gfx->LiveTextures());
  EXPECT_NE(realm::NpcTexture(r.game, 1, 1), TextureId::None);
  EXPECT_EQ(r.game.textures.MonsterTextureCount, 0);
  EXPECT_TRUE(r.Modals().empty());
}

TEST(TextureStore, MissingOrBrokenPiecesLoadAsNothingWithoutAMessage) {
  RenderGame r;
  const auto& folder = r.folder.path();
  WriteGamePack(folder, "\\Date\\Mon\\2", {TinyBmp()});
  WriteGamePack(folder, "\\Date\\Mon\\3", {"this is not an image"});
  // The bytes are a valid image, so the absent index is the only reason for this load to fail.
  WriteGameFile(folder, "\\Date\\Mon\\4.dat", TinyBmp());  // no index beside it
  WriteGameFile(folder, "\\Date\\Item\\7.bmp", "BM broken");
  realm::StartRenderDevice(r.game);
  realm::Game& game = r.game;
  // The loads run while this table is being filled, top to bottom; the loop below only checks
  // their results.
  const struct {
    const char* name;
    TextureId texture;
  } cases[] = {
      {"no pack", realm::MonsterTexture(game, 1, 1)},
      {"record beyond the index", realm::MonsterTexture(game, 2, 2)},
      {"undecodable image", realm::MonsterTexture(game, 3, 1)},
      {"no index", realm::MonsterTexture(game, 4, 1)},
      {"picture out of range", realm::MonsterTexture(game, 120, 1)},
      {"broken icon file", realm::ItemIconTexture(game, 7)},
      {"missing icon file", realm::ItemIconTexture(game, 8)},
      {"object pack 5", realm::ObjectTexture(game, 5, 1)},
      {"missing screen effect", realm::ScreenEffectTexture(game, 3, 1)},
      {"missing death effect", realm::DeathEffectTexture(game, 2, 1)},
      {"missing spell effect", realm::SpellEffectTexture(game, 11, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.texture, TextureId::None);
  }
  // Floor tiles are surfaces, not textures, so they have their own empty value and cannot join the
  // table above.
  EXPECT_EQ(realm::FloorTileSurface(game, 1), platform::SurfaceId::None);
  EXPECT_FALSE(realm::SpellEffectOffset(game, 11, 1).present);
  // Failed loads must not be counted, or they would bring the monster family closer to its flush
  // limit without using any texture memory.
  EXPECT_EQ(game.textures.MonsterTextureCount, 0);
  EXPECT_TRUE(r.Modals().empty());
  EXPECT_FALSE(game.world.ShutdownRequested);
}

// A failed load is marked as done, so a missing file is not looked for again on each request. The
// pack is written after the first failure: the second request still gives nothing, and only the
// discard, which clears the mark, lets the third one find it.
TEST(TextureStore, AFailedLoadIsNotRetriedUntilItsFamilyIsDiscarded) {
  RenderGame r;
  realm::StartRenderDevice(r.game);
  EXPECT_EQ(realm::MonsterTexture(r.game, 5, 1), TextureId::None);
  WriteGamePack(r.folder.path(), "\\Date\\Mon\\5", {TinyBmp()});
  EXPECT_EQ(realm::MonsterTexture(r.game, 5, 1), TextureId::None);  // marked: not read again
  realm::DiscardMainMapTextures(r.game.textures, r.game.gfx());
  EXPECT_NE(realm::MonsterTexture(r.game, 5, 1), TextureId::None);
}

TEST(TextureStore, MainMapDiscardKeepsTheSharedImages) {
  RenderGame r;
  rendertest::SetUpDrawingScene(r);
  realm::Game& game = r.game;
  realm::TextureStore& store = game.textures;
  // Images load on first request, so one of each family is fetched here. Without these calls the
  // checks after the discard would pass on slots that had not been filled.
  ASSERT_NE(realm::FloorTileSurface(game, 1), platform::SurfaceId::None);
  ASSERT_NE(realm::ObjectTexture(game, 1, 1), TextureId::None);
  ASSERT_NE(realm::NpcTexture(game, 1, 1), TextureId::None);
  ASSERT_NE(realm::MonsterTexture(game, 1, 1), TextureId::None);
  ASSERT_NE(realm::ScreenEffectTexture(game, 1, 1), TextureId::None);
  ASSERT_NE(realm::ItemIconTexture(game, testsupport::kItemIconNumber), TextureId::None);

  realm::DiscardMainMapTextures(store, game.gfx());
  EXPECT_TRUE(store.FloorTiles.empty());
  EXPECT_TRUE(store.Objects[1].empty());
  EXPECT_FALSE(store.NpcImages[realm::NpcIndex(1, 1)].loaded);
  EXPECT_FALSE(store.MonsterImages[realm::MonsterIndex(1, 1)].loaded);
  EXPECT_EQ(store.MonsterTextureCount, 0);
  EXPECT_FALSE(store.ScreenEffects[1].loaded);
  // Kept until shutdown: the head layer, interface images, digits, glow pictures, item icons.
  EXPECT_NE(store.HeadLayer[1].id, TextureId::None);
  EXPECT_NE(store.Interface[9].id, TextureId::None);
  EXPECT_NE(store.Digits[0].id, TextureId::None);
  EXPECT_NE(store.SetGlowImage.id, TextureId::None);
  EXPECT_TRUE(store.ItemIcons[testsupport::kItemIconNumber].loaded);
  // Offsets outlive the images they belong to: the NPC and monster pictures are gone, but their
  // offsets are still present, up to the last monster frame, 208.
  EXPECT_TRUE(store.NpcOffsets[realm::NpcIndex(1, 1)].present);
  EXPECT_TRUE(store.MonsterOffsets[realm::MonsterIndex(1, 208)].present);
}

// The store holds the body frames of a single form. Asking for a frame of another form releases
// the old ones first, so two live textures of form 1 become one of form 2.
TEST(TextureStore, BodyFramesBelongToOneForm) {
  RenderGame r;
  WriteGamePack(r.folder.path(), "\\date\\Rpg\\1", std::vector<std::string>(280, TinyBmp()));
  WriteGamePack(r.folder.path(), "\\date\\Rpg\\2", std::vector<std::string>(280, TinyBmp()));
  realm::StartRenderDevice(r.game);
  realm::HeroBodyTexture(r.game, 1, 1);
  realm::HeroBodyTexture(r.game, 1, 2);
  EXPECT_EQ(r.gfx->LiveTextures(), 2);
  EXPECT_NE(realm::HeroBodyTexture(r.game, 2, 1), TextureId::None);
  EXPECT_EQ(r.gfx->LiveTextures(), 1);  // form 1's frames went with the change
  // Slots are numbered by frame alone, so a mark left on frame 2 would pass form 1's picture off
  // as form 2's.
  EXPECT_FALSE(r.game.textures.HeroBody[2].loaded);
}

TEST(RenderDevice, StartSetsTheFixedStateAndReadsDisplayMemory) {
  const struct {
    const char* file;  // nullptr: no file
    int mode;
  } cases[] = {{"1", 1}, {"2\r\n", 2}, {"\"2\",x", 2}, {nullptr, 0}, {"abc", 0}, {"300", 0}, {"", 0}};
  // Quotes and whatever follows a comma are ignored, so "2",x reads as 2. A missing or empty file,
  // text that is no number, and 300 all give mode 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file ? c.file : "(none)");
    RenderGame r;
    if (c.file) WriteGameFile(r.folder.path(), "\\DisplayMemory.cfg", c.file);
    WriteGameFile(r.folder.path(), "\\date\\Item\\1.bmp", SolidBmp(4, 4, worldgen::Rgb(10, 20, 30)));
    // Pause and tint are set to other values beforehand, so the checks below show that the start
    // really resets them.
    r.game.world.Paused = true;
    r.game.world.HeroTint = realm::Rgba{1, 2, 3, 4};
    realm::StartRenderDevice(r.game);
    EXPECT_EQ(r.game.textures.DisplayMemoryMode, c.mode);
    EXPECT_TRUE(r.game.world.Running);
    EXPECT_FALSE(r.game.world.Paused);
    EXPECT_EQ(r.game.world.HeroTint, realm::Rgba{});
    EXPECT_EQ(r.gfx->SurfaceSize(r.game.textures.Screen), (platform::Size{720, 448}));
    platform::Image floor;
    ASSERT_TRUE(r.gfx->ReadPixels(r.game.textures.FloorBuffer, floor));
    EXPECT_EQ(floor.width, 912);
    EXPECT_EQ(floor.height, 576);
    // The source picture is only 4 x 4. Its colour near the middle of a 912 x 576 buffer shows
    // that it was stretched and not just copied into a corner.
    EXPECT_TRUE(SameColour(floor.At(455, 300), 10, 20, 30));  // filled, scaled to the buffer
  }
}

}  // namespace
