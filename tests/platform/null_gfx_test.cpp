/*
 * Draws on NullGfx, a drawing backend that keeps its pixels in memory, and reads them back to
 * check the rules for keying, blending, clipping, copying and targets. Most tests clear to grey
 * first, so an untouched pixel differs from anything a sprite could paint. Others use its
 * recordings: the calls and texts drawn, the last presented frame and a limit on textures.
 * Rectangles are given as left, top, right, bottom, with the right and bottom edges excluded.
 */
#include <gtest/gtest.h>

#include "image_files.h"
#include "platform/gfx_image.h"
#include "platform/gfx_null.h"

using platform::Color;
using platform::Image;
using platform::NullGfx;
using platform::Rect;
using platform::Sprite;
using platform::SurfaceId;
using platform::TextureId;
using namespace gfxtest;

namespace {

const Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlackPx{0, 0, 0, 255};
const Color kGrey{100, 100, 100, 255};

// A 2 x 2 sprite: red, black / green, white.
std::string CheckerBmp() {
  return platform::EncodeBmp(MakeImage(2, 2, {kRed, kBlackPx, kGreen, Color{255, 255, 255, 255}}));
}

// Returns an image of the whole window as it is now, so later drawing needs a new call. A failed
// read is reported here rather than by the caller.
Image Window(NullGfx& gfx) {
  Image img;
  EXPECT_TRUE(gfx.ReadPixels(platform::kWindow, img));
  return img;
}

TEST(NullGfx, WhiteOpaqueSpriteIsDrawnUnchangedAndBlackNeverDrawn) {
  NullGfx gfx(8, 8);
  gfx.Clear(kGrey);
  // Keying is chosen at load time; without an argument, black texels become transparent.
  const TextureId t = gfx.LoadTexture(CheckerBmp());
  ASSERT_NE(t, TextureId::None);
  gfx.DrawSprite(Sprite{t, std::nullopt, 3, 4});
  const Image img = Window(gfx);
  EXPECT_EQ(img.At(3, 4), kRed);
  EXPECT_EQ(img.At(4, 4), kGrey) << "black is the transparent colour";
  EXPECT_EQ(img.At(3, 5), kGreen);
  EXPECT_EQ(img.At(4, 5), (Color{255, 255, 255, 255}));
  EXPECT_EQ(img.At(2, 4), kGrey);
}

TEST(NullGfx, OpaqueKeyingKeepsBlack) {
  NullGfx gfx(4, 4);
  gfx.Clear(kGrey);
  // The same file loaded as Opaque keeps its black texel, which lands at (1, 0) over the grey.
  gfx.DrawSprite(Sprite{gfx.LoadTexture(CheckerBmp(), platform::Keying::Opaque), std::nullopt, 0, 0});
  EXPECT_EQ(Window(gfx).At(1, 0), kBlackPx);
}

TEST(NullGfx, ModulationAndAlphaBlend) {
  // Modulation multiplies each channel and divides by 255, then alpha blends over grey 100. With
  // alpha 128, red is (255 * 128 + 100 * 127) / 255 = 177.8, rounded to 178, and the other
  // channels are 100 * 127 / 255 = 49.8, rounded to 50. The black key looks at the texel, not the
  // modulated colour, so a result of black is still painted.
  struct Case {
    Color modulate;
    Color expected;  // of the red texel over grey
  } cases[] = {
      {Color{255, 255, 255, 255}, kRed},
      {Color{128, 255, 255, 255}, Color{128, 0, 0, 255}},
      {Color{0, 255, 255, 255}, Color{0, 0, 0, 255}},  // modulated to black, still drawn
      {Color{255, 255, 255, 0}, kGrey},                // alpha 0: nothing
      {Color{255, 255, 255, 128}, Color{178, 50, 50, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.modulate.r) << "," << int(c.modulate.a));
    NullGfx gfx(4, 4);
    gfx.Clear(kGrey);
    gfx.DrawSprite(Sprite{gfx.LoadTexture(CheckerBmp()), std::nullopt, 0, 0, 1, 1, c.modulate});
    EXPECT_EQ(Window(gfx).At(0, 0), c.expected);
  }
}

TEST(NullGfx, SourceRectScaleAndClipping) {
  NullGfx gfx(8, 8);
  gfx.Clear(kGrey);
  const TextureId t = gfx.LoadTexture(CheckerBmp());
  // The green texel alone, scaled 3 x 2, partly off the left edge.
  gfx.DrawSprite(Sprite{t, Rect{0, 1, 1, 2}, -1, 2, 3, 2});
  // The scaled texel covers x from -1 to 1 and y from 2 to 3. Column -1 is cut off, and (2, 2) and
  // (0, 4) lie just outside.
  const Image img = Window(gfx);
  EXPECT_EQ(img.At(0, 2), kGreen);
  EXPECT_EQ(img.At(1, 3), kGreen);
  EXPECT_EQ(img.At(2, 2), kGrey);
  EXPECT_EQ(img.At(0, 4), kGrey);
  // A source rectangle beyond the texture is cut to it.
  gfx.DrawSprite(Sprite{t, Rect{1, 1, 9, 9}, 5, 5});
  // Only texel (1, 1) is left of the source after cutting, so one white pixel is drawn and its
  // neighbour stays grey.
  EXPECT_EQ(Window(gfx).At(5, 5), (Color{255, 255, 255, 255}));
  EXPECT_EQ(Window(gfx).At(6, 5), kGrey);
}

TEST(NullGfx, RectCopyIsUnblendedAndClippedOnBothSides) {
  NullGfx gfx(6, 6);
  const SurfaceId floor = gfx.CreateSurface(4, 4);
  ASSERT_NE(floor, SurfaceId::None);
  ASSERT_TRUE(gfx.LoadSurface(floor, platform::EncodeBmp(MakeImage(2, 2, {kRed, kBlackPx, kGreen, kBlue}))));
  gfx.Clear(kGrey);
  // Source reaches past the surface on the left and top; destination past the window's right.
  gfx.CopyRect(floor, Rect{-2, -2, 4, 4}, platform::kWindow, 1, 1);
  // The 6 x 6 source starts at (-2, -2), so its valid corner (0, 0) lands at (3, 3), not at (1,
  // 1): clipping the source must shift the destination by the same amount.
  const Image img = Window(gfx);
  EXPECT_EQ(img.At(2, 2), kGrey) << "the part outside the source is not copied";
  EXPECT_EQ(img.At(3, 3), kRed);
  EXPECT_EQ(img.At(4, 3), kRed) << "the load scaled 2x2 to 4x4";
  EXPECT_EQ(img.At(5, 3), kBlackPx) << "black is copied: surfaces have no transparent colour";
  EXPECT_EQ(img.At(3, 5), kGreen);
}

TEST(NullGfx, TargetsKeepTheirOwnPixels) {
  NullGfx gfx(10, 10);
  const SurfaceId screen = gfx.CreateSurface(4, 3);
  // Clear and FillRect draw on the current target, while CopyRect names its own source and
  // destination. The target is set back to the window before the window is cleared; otherwise the
  // surface would lose its pixels.
  gfx.SetTarget(screen);
  gfx.Clear(kBlue);
  gfx.FillRect(Rect{1, 1, 2, 2}, kRed);
  gfx.SetTarget(platform::kWindow);
  gfx.Clear(kBlackPx);
  gfx.CopyRect(screen, Rect{0, 0, 4, 3}, platform::kWindow, 5, 6);
  Image s;
  ASSERT_TRUE(gfx.ReadPixels(screen, s));
  EXPECT_EQ(s.width, 4);
  EXPECT_EQ(s.At(1, 1), kRed);
  const Image w = Window(gfx);
  // The filled pixel (1, 1) arrives at (5 + 1, 6 + 1).
  EXPECT_EQ(w.At(6, 7), kRed);
  EXPECT_EQ(w.At(5, 6), kBlue);
  EXPECT_EQ(w.At(4, 6), kBlackPx);
}

TEST(NullGfx, ClipLimitsDrawingButNotClear) {
  NullGfx gfx(6, 6);
  gfx.SetClip(Rect{2, 2, 4, 4});
  gfx.Clear(kGrey);
  gfx.FillRect(Rect{0, 0, 6, 6}, kRed);
  const Image img = Window(gfx);
  // Clear ignores the clip, so the corner turns grey; the fill is limited to x and y of 2 and 3,
  // which leaves (4, 4) grey.
  EXPECT_EQ(img.At(0, 0), kGrey);
  EXPECT_EQ(img.At(2, 2), kRed);
  EXPECT_EQ(img.At(4, 4), kGrey);
}

TEST(NullGfx, FailuresReturnNoneAndIdsAreNeverReused) {
  NullGfx gfx;
  EXPECT_EQ(gfx.LoadTexture("not an image"), TextureId::None);
  EXPECT_EQ(gfx.LoadTextureFile("/nonexistent/file.bmp"), TextureId::None);
  EXPECT_EQ(gfx.CreateSurface(0, 5), SurfaceId::None);
  EXPECT_FALSE(gfx.LoadSurface(SurfaceId{999}, CheckerBmp()));
  const TextureId a = gfx.LoadTexture(CheckerBmp());
  gfx.ReleaseAll();
  // A released id is no longer known, and its size reads as zero.
  EXPECT_EQ(gfx.TextureSize(a), platform::Size{});
  const TextureId b = gfx.LoadTexture(CheckerBmp());
  // A new id matters to callers that still hold the old one: with reuse they would draw someone
  // else's texture.
  EXPECT_NE(a, b);
  // Drawing with a released texture does nothing.
  gfx.Clear(kGrey);
  gfx.DrawSprite(Sprite{a, std::nullopt, 0, 0});
  EXPECT_EQ(Window(gfx).At(0, 0), kGrey);
}

TEST(NullGfx, TextureLimitMakesCreationFailUntilSomeAreReleased) {
  NullGfx gfx;
  // The limit counts textures that are alive, not loads made: the third load fails, and releasing
  // one makes room again.
  gfx.SetTextureLimit(2);
  const TextureId a = gfx.LoadTexture(CheckerBmp());
  ASSERT_NE(gfx.LoadTexture(CheckerBmp()), TextureId::None);
  EXPECT_EQ(gfx.LoadTexture(CheckerBmp()), TextureId::None);
  gfx.ReleaseTexture(a);
  EXPECT_NE(gfx.LoadTexture(CheckerBmp()), TextureId::None);
}

TEST(NullGfx, TextIsRecordedAndMeasuredPerCharacterKind) {
  NullGfx gfx(100, 30);
  // A Latin letter is 6 wide and a Chinese character 12, so the width depends on characters and
  // not on bytes.
  EXPECT_EQ(gfx.MeasureText("ab").width, 12);
  EXPECT_EQ(gfx.MeasureText("注意").width, 24);
  EXPECT_EQ(gfx.MeasureText("").height, gfx.LineHeight());
  // Positions are rounded to the nearest pixel: 10.4 becomes 10 and 5.6 becomes 6. The text also
  // leaves its colour in the window at that point.
  gfx.DrawText("HP", 10.4f, 5.6f, kBlue);
  ASSERT_EQ(gfx.TextsDrawn(), std::vector<std::string>{"HP"});
  const platform::GfxCall& call = gfx.Calls().back();
  EXPECT_EQ(call.x, 10);
  EXPECT_EQ(call.y, 6);
  EXPECT_EQ(Window(gfx).At(10, 6), kBlue);
}

TEST(NullGfx, PresentKeepsTheShownFrame) {
  NullGfx gfx(2, 2);
  gfx.Clear(kRed);
  gfx.Present();
  gfx.Clear(kBlue);
  // The presented frame is a copy, so the blue clear after Present does not reach it.
  EXPECT_EQ(gfx.LastPresented().At(0, 0), kRed);
  EXPECT_EQ(gfx.PresentCount(), 1);
}

TEST(SaveBmp, WritesAReadableFile) {
  const auto dir = std::filesystem::temp_directory_path() / "realm_gfx_savebmp";
  std::filesystem::create_directories(dir);
  const Image img = MakeImage(2, 1, {kRed, kBlue});
  ASSERT_TRUE(platform::SaveBmp(img, dir / "shot.bmp"));
  NullGfx gfx;
  const TextureId t = gfx.LoadTextureFile(dir / "shot.bmp", platform::Keying::Opaque);
  EXPECT_EQ(gfx.TextureSize(t), (platform::Size{2, 1}));
  // An image without pixels cannot be saved, and the call reports that by returning false.
  EXPECT_FALSE(platform::SaveBmp(Image{}, dir / "empty.bmp"));
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// With painting off every call is still recorded and sizes are kept, but no pixel changes;
// painting on again draws as before.
TEST(NullGfx, PaintingOffRecordsCallsAndLeavesPixelsAlone) {
  NullGfx gfx(8, 8);
  gfx.SetPainting(false);
  const TextureId t = gfx.LoadTexture(CheckerBmp());
  ASSERT_NE(t, TextureId::None);
  // The size comes from the loaded file, so layout code that asks for it works with painting off.
  EXPECT_EQ(gfx.TextureSize(t).width, 2);
  const SurfaceId s = gfx.CreateSurface(4, 4);
  gfx.Clear(kGrey);
  gfx.FillRect(Rect{0, 0, 8, 8}, kBlue);
  gfx.DrawSprite(Sprite{t, std::nullopt, 3, 4});
  gfx.CopyRect(platform::kWindow, Rect{0, 0, 4, 4}, s, 0, 0);
  gfx.DrawText("字", 1, 1, kRed);
  gfx.Present();
  EXPECT_EQ(gfx.TextsDrawn(), std::vector<std::string>{"字"});
  const Image img = Window(gfx);
  // A window that was never painted reads as opaque black; even Clear has left no grey behind.
  for (const Color& c : img.pixels) ASSERT_EQ(c, (Color{0, 0, 0, 255}));

  gfx.SetPainting(true);
  // Calls made while painting was off are not replayed, so a new fill is needed before blue
  // appears.
  gfx.FillRect(Rect{0, 0, 8, 8}, kBlue);
  EXPECT_EQ(Window(gfx).At(5, 5), kBlue);
}

}  // namespace
