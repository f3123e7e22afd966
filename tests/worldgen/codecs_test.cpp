// Image and sound encoders decode back to what was drawn; damaged files are refused.
#include <gtest/gtest.h>

#include <string>

#include "canvas.h"
#include "deflate.h"
#include "image_codecs.h"
#include "sound_synth.h"

namespace worldgen {
namespace {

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
  if (p.a == 0) return Rgba{0, 0, 0, static_cast<uint8_t>(keeps_alpha ? 0 : 255)};
  return p;
}

TEST(ZlibStream, RoundTripsVariedData) {
  const std::string cases[] = {
      "",
      "a",
      std::string(100000, 'x'),
      "abcabcabcabcabcabcabcabcabcabc and then something completely different",
      [] {
        std::string s;
        for (int i = 0; i < 70000; ++i) s.push_back(static_cast<char>((i * 7919u) >> 3));
        return s;
      }(),
  };
  for (const std::string& data : cases) {
    const std::string z = ZlibCompress(data);
    const auto back = ZlibDecompress(z, data.size());
    ASSERT_TRUE(back.has_value()) << "size " << data.size();
    EXPECT_EQ(*back, data);
  }
}

TEST(ZlibStream, RefusesDamageAndOverlongOutput) {
  const std::string data(5000, 'q');
  std::string z = ZlibCompress(data);
  EXPECT_FALSE(ZlibDecompress(z, data.size() - 1).has_value());  // limit respected
  std::string bad = z;
  bad[bad.size() - 1] ^= 0x55;  // Adler-32 no longer matches
  EXPECT_FALSE(ZlibDecompress(bad, data.size()).has_value());
  EXPECT_FALSE(ZlibDecompress(z.substr(0, z.size() / 2), data.size()).has_value());
  EXPECT_FALSE(ZlibDecompress("\x78\x01", 10).has_value());
}

TEST(ZlibStream, ReadsStoredBlocks) {
  // Hand-made stream with one stored block holding "hello".
  std::string z("\x78\x01\x01\x05\x00\xfa\xff" "hello", 12);
  const uint32_t adler = Adler32("hello");
  for (int shift = 24; shift >= 0; shift -= 8) z.push_back(static_cast<char>((adler >> shift) & 0xFF));
  const auto out = ZlibDecompress(z, 100);
  ASSERT_TRUE(out.has_value());
  EXPECT_EQ(*out, "hello");
}

TEST(ImageCodecs, EveryFormatDecodesToThePixelsDrawn) {
  const Canvas picture = SamplePicture();
  struct Case {
    ImageFormat format;
    bool keeps_alpha;
  };
  for (const Case& k : {Case{ImageFormat::Bmp, false}, Case{ImageFormat::Tga, true}, Case{ImageFormat::Png, true}}) {
    std::string error;
    const auto back = DecodeImage(EncodeImage(picture, k.format), k.format, &error);
    ASSERT_TRUE(back.has_value()) << error;
    ASSERT_EQ(back->Width(), picture.Width());
    ASSERT_EQ(back->Height(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
      for (int x = 0; x < picture.Width(); ++x)
        ASSERT_EQ(back->At(x, y), Written(picture.At(x, y), k.keeps_alpha)) << "format " << static_cast<int>(k.format) << " at " << x << "," << y;
  }
}

TEST(ImageCodecs, HeadersCarryTheSize) {
  const Canvas c(48, 32);
  const std::string bmp = EncodeBmp24(c);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  EXPECT_EQ(bmp.size(), 54u + 48 * 3 * 32);
  const std::string tga = EncodeTga32(c);
  EXPECT_EQ(tga.size(), 18u + 48 * 4 * 32);
  EXPECT_EQ(static_cast<unsigned char>(tga[12]) | (static_cast<unsigned char>(tga[13]) << 8), 48);
  const std::string png = EncodePng(c);
  EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST(ImageCodecs, DamagedFilesAreRefusedWithAReason) {
  const Canvas picture = SamplePicture();
  const std::string png = EncodePng(picture);
  const std::string bmp = EncodeBmp24(picture);
  const std::string tga = EncodeTga32(picture);
  std::string flipped = png;
  flipped[40] ^= 0x01;  // inside IDAT: CRC mismatch
  struct Case {
    std::string bytes;
    ImageFormat hint;
  };
  const Case cases[] = {
      {"", ImageFormat::Bmp},
      {png.substr(0, png.size() - 20), ImageFormat::Png},
      {flipped, ImageFormat::Png},
      {bmp.substr(0, bmp.size() - 5), ImageFormat::Bmp},
      {tga.substr(0, 30), ImageFormat::Tga},
      {"garbage that is no picture", ImageFormat::Bmp},
  };
  for (const Case& k : cases) {
    std::string error;
    EXPECT_FALSE(DecodeImage(k.bytes, k.hint, &error).has_value());
    EXPECT_FALSE(error.empty());
  }
}

TEST(SoundSynth, RecipesRenderToWaveFiles) {
  std::string error;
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
  EXPECT_EQ(info->data_bytes, samples.size() * 2);
}

TEST(SoundSynth, BadRecipesAndFilesAreRefused) {
  for (const char* bad : {"", "hum 440 0.1", "sine 440", "sine abc 0.1", "sine 440 9", "sine 440 0.1 2", "sine 0 0.1"}) {
    std::string error;
    EXPECT_FALSE(ParseSoundRecipe(bad, &error).has_value()) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
  std::string error;
  const std::string wav = EncodeWav(std::vector<int16_t>(100, 5));
  EXPECT_FALSE(ProbeWav(wav.substr(0, 30), &error).has_value());
  EXPECT_FALSE(ProbeWav("RIFF....WAVEjunk", &error).has_value());
}

}  // namespace
}  // namespace worldgen
