// Image and sound encoders: what they write, the game reads back as drawn.
#include <gtest/gtest.h>

#include <string>

#include "canvas.h"
#include "image_codecs.h"
#include "platform/gfx_image.h"
#include "sound_synth.h"

namespace worldgen {
namespace {

// Shapes overlap and leave gaps, so rows mix flat runs with changing pixels. At 3 bytes a pixel a
// 37-pixel row takes 111 bytes, which BMP pads to 112.
Canvas SamplePicture() {
  Canvas c(37, 21);  // odd sizes exercise BMP row padding
  c.FillRect(2, 2, 20, 10, Rgb(200, 40, 40));
  c.FillCircle(25, 12, 6, Rgb(30, 180, 60));
  c.Line(0, 20, 36, 0, Rgb(250, 250, 20));
  c.Dither(10, 14, 8, 6, Rgb(90, 90, 200), Rgb(10, 10, 30));
  return c;
}

// Colour as written to a file: transparent pixels become black with alpha 0.
Rgba Written(Rgba p, bool keeps_alpha) {
  // The colour under a transparent pixel is not expected to survive encoding. The BMP formats give
  // no alpha back, so such a pixel is expected as opaque black there, with alpha 255.
  if (p.a == 0) return Rgba{0, 0, 0, static_cast<uint8_t>(keeps_alpha ? 0 : 255)};
  return p;
}

TEST(ImageCodecs, TheGamesDecoderReadsEveryFormatWritten) {
  const Canvas picture = SamplePicture();
  for (ImageFormat f : {ImageFormat::Bmp, ImageFormat::BmpRle8, ImageFormat::Tga, ImageFormat::TgaRle}) {
    platform::Image image;
    ASSERT_TRUE(platform::DecodeImage(EncodeImage(picture, f), image)) << static_cast<int>(f);
    // Sizes are asserted before the pixel loop, which indexes the decoded image by the canvas's
    // bounds.
    ASSERT_EQ(image.width, picture.Width());
    ASSERT_EQ(image.height, picture.Height());
    const bool keeps_alpha = f == ImageFormat::Tga || f == ImageFormat::TgaRle;
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x) {
        const Rgba want = Written(picture.At(x, y), keeps_alpha);
        const platform::Color got = image.At(x, y);
        ASSERT_EQ((Rgba{got.r, got.g, got.b, got.a}), want) << static_cast<int>(f) << " at " << x << "," << y;
      }
  }
}

TEST(ImageCodecs, HeadersCarryTheSize) {
  const Canvas c(48, 32);
  const std::string bmp = EncodeBmp24(c);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  // 54 bytes of headers, then 32 rows of 144 bytes; 144 is a multiple of 4, so no padding is
  // added.
  EXPECT_EQ(bmp.size(), 54u + 48 * 3 * 32);
  const std::string tga = EncodeTga32(c);
  EXPECT_EQ(tga.size(), 18u + 48 * 4 * 32);
  // TGA keeps its width in bytes 12 and 13, low byte first.
  EXPECT_EQ(static_cast<unsigned char>(tga[12]) | (static_cast<unsigned char>(tga[13]) << 8), 48);
  // Runs make flat pictures small.
  EXPECT_LT(EncodeTga32Rle(c).size(), 18u + 32 * 2 * 5);
  // The blank canvas needs one 4-byte palette entry. Each row is a 2-byte run plus a 2-byte end of
  // line, and 2 bytes end the bitmap: 188 in all.
  EXPECT_EQ(EncodeBmpRle8(c).size(), 54u + 4 + 32 * 4 + 2);  // one run and an end of line per row
}

TEST(ImageCodecs, RunLengthHandlesLongRowsAndManyColours) {
  // A BMP run holds at most 255 pixels and a TGA packet 128, so 300 equal pixels must be split,
  // for example into 255 + 45.
  Canvas wide(300, 3);  // rows longer than one run
  wide.FillRect(0, 1, 300, 1, Rgb(10, 200, 30));
  Canvas rainbow(20, 20);  // more than 256 colours: falls back to 24 bits
  // Red and green alone differ for each x, y pair, giving 400 colours. The + 1 keeps blue in
  // 1..255, so no pixel is pure black.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) rainbow.Set(x, y, Rgb(x * 12, y * 12, (x * y) % 255 + 1));
  for (const Canvas* c : {&wide, &rainbow})
    for (ImageFormat f : {ImageFormat::BmpRle8, ImageFormat::TgaRle}) {
      platform::Image back;
      ASSERT_TRUE(platform::DecodeImage(EncodeImage(*c, f), back));
      for (int y = 0; y < c->Height(); ++y)
        for (int x = 0; x < c->Width(); ++x) {
          const platform::Color got = back.At(x, y);
          ASSERT_EQ((Rgba{got.r, got.g, got.b, got.a}), Written(c->At(x, y), f == ImageFormat::TgaRle));
        }
    }
}

TEST(SoundSynth, RecipesRenderToWaveFiles) {
  std::string error;
  // The second part starts with & and so plays over the first; at 0.05 s it ends within the first
  // part's 0.1 s.
  const auto recipe = ParseSoundRecipe("square 880>440 0.1 0.5 | &noise 2000 0.05", &error);
  ASSERT_TRUE(recipe.has_value()) << error;
  ASSERT_EQ(recipe->size(), 2u);
  EXPECT_TRUE((*recipe)[1].overlaps);
  const auto samples = Synthesize(*recipe, 7);
  EXPECT_EQ(samples.size(), static_cast<size_t>(0.1 * kSampleRate));  // the overlap adds no length
  const std::string wav = EncodeWav(samples);
  const auto info = ProbeWav(wav, &error);
  ASSERT_TRUE(info.has_value()) << error;
  EXPECT_EQ(info->channels, 1);
  EXPECT_EQ(info->bits, 16);
  EXPECT_EQ(info->rate, kSampleRate);
  // Mono 16-bit sound takes two bytes a sample.
  EXPECT_EQ(info->data_bytes, samples.size() * 2);
}

TEST(SoundSynth, BadRecipesAndFilesAreRefused) {
  for (const char* bad :
       {"", "hum 440 0.1", "sine 440", "sine abc 0.1", "sine 440 9", "sine 440 0.1 2", "sine 0 0.1"}) {
    std::string error;
    EXPECT_FALSE(ParseSoundRecipe(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  std::string error;
  const std::string wav = EncodeWav(std::vector<int16_t>(100, 5));
  // 30 bytes end inside the header, which takes at least 44 in a PCM wave file.
  EXPECT_FALSE(ProbeWav(wav.substr(0, 30), &error).has_value());
  // The RIFF and WAVE tags are in place, but the four bytes after them are too few for a chunk
  // header.
  EXPECT_FALSE(ProbeWav("RIFF....WAVEjunk", &error).has_value());
}

}  // namespace
}  // namespace worldgen
