/*
 * Feeds DecodeImage BMP and TGA bytes built in memory and compares the resulting pixels, top row
 * first. Sound inputs come from EncodeBmp, Bmp8 and Tga, while run-length and damaged ones are
 * made by patching header bytes or appending packets by hand. A refused input must leave the image
 * without pixels. The last tests cover format sniffing, keying out black and nearest-neighbour
 * scaling.
 */
#include <gtest/gtest.h>

#include "image_files.h"
#include "platform/gfx_image.h"

using platform::Color;
using platform::Image;
using namespace gfxtest;

namespace {

const Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlackPx{0, 0, 0, 255};

// The rows are red, green, blue and black, dark, red, so a flipped row order, a mirrored row or
// swapped red and blue would alter the result.
Image Sample() { return MakeImage(3, 2, {kRed, kGreen, kBlue, kBlackPx, Color{10, 20, 30, 255}, kRed}); }

TEST(ImageDecode, BmpWrittenByUsReadsBackPixelForPixel) {
  // Odd width: every row carries padding.
  const Image img = Sample();
  Image out;
  ASSERT_TRUE(platform::DecodeImage(platform::EncodeBmp(img), out));
  EXPECT_EQ(out.width, 3);
  EXPECT_EQ(out.height, 2);
  EXPECT_EQ(out.pixels, img.pixels);
}

TEST(ImageDecode, PaletteBmpIsBottomUp) {
  // The indices are listed top row first: 1,2 must come out as red, green in row 0, and 0,1 as
  // black, red in row 1.
  const std::string bmp = Bmp8(2, 2, {kBlackPx, kRed, kGreen}, {1, 2, 0, 1});
  Image out;
  ASSERT_TRUE(platform::DecodeImage(bmp, out));
  EXPECT_EQ(out.At(0, 0), kRed);
  EXPECT_EQ(out.At(1, 0), kGreen);
  EXPECT_EQ(out.At(0, 1), kBlackPx);
  EXPECT_EQ(out.At(1, 1), kRed);
}

TEST(ImageDecode, PaletteIndexBeyondPaletteIsBlackNotARead) {
  Image out;
  // Index 200 points far past the single palette entry and must yield opaque black.
  ASSERT_TRUE(platform::DecodeImage(Bmp8(1, 1, {kRed}, {200}), out));
  EXPECT_EQ(out.At(0, 0), kBlackPx);
}

TEST(ImageDecode, TgaLayoutsAndAlpha) {
  Image with_alpha = Sample();
  with_alpha.pixels[0].a = 128;
  struct Case {
    int bits;
    bool top_down;
    Image expected;
  } cases[] = {{24, false, Sample()}, {24, true, Sample()}, {32, false, with_alpha}, {32, true, with_alpha}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, top_down " << c.top_down);
    Image out;
    ASSERT_TRUE(platform::DecodeImage(Tga(c.expected, c.bits, c.top_down), out));
    EXPECT_EQ(out.pixels, c.expected.pixels);
  }
}

TEST(ImageDecode, RunLengthTga) {
  // Header of a 4 x 1 RLE true-colour image: one run of 3 red, one raw green.
  std::string s(18, '\0');
  // Type 10 is run-length true colour. Width and height are little-endian at 12 and 14, depth is
  // at 16, and 0x20 in the descriptor puts the first row at the top.
  s[2] = 10;
  s[12] = 4;
  s[14] = 1;
  s[16] = 24;
  s[17] = 0x20;
  // 0x82 has the high bit set for a run, and its low seven bits plus one give 3 pixels. Colours
  // are stored blue, green, red, so 00 00 ff is red. The explicit lengths keep the NUL bytes in
  // the strings.
  s += std::string("\x82\x00\x00\xff", 4);
  s += std::string("\x00\x00\xff\x00", 4);
  Image out;
  ASSERT_TRUE(platform::DecodeImage(s, out));
  EXPECT_EQ(out.pixels, (std::vector<Color>{kRed, kRed, kRed, kGreen}));
}

TEST(ImageDecode, RunLengthBmp) {
  // 4 x 2 RLE8: row 0 (bottom) = run of 4 x index 1; end of line; row 1 = literal 2,0,2,0; end.
  std::string bmp = Bmp8(4, 2, {kBlackPx, kRed, kGreen}, {0, 0, 0, 0, 0, 0, 0, 0});
  bmp[30] = 1;  // compression RLE8
  // 54 bytes of headers plus three 4-byte palette entries put the pixel data at 66. The resize
  // drops the placeholder pixels so that the packets can take their place.
  const size_t offset = 54 + 12;
  bmp.resize(offset);
  bmp += std::string("\x04\x01\x00\x00\x00\x04\x02\x00\x02\x00\x00\x01", 12);
  Image out;
  ASSERT_TRUE(platform::DecodeImage(bmp, out));
  EXPECT_EQ(out.At(0, 1), kRed);
  EXPECT_EQ(out.At(3, 1), kRed);
  EXPECT_EQ(out.At(0, 0), kGreen);
  EXPECT_EQ(out.At(1, 0), kBlackPx);
}

TEST(ImageDecode, RunsPastTheWidthAreDroppedNotCounted) {
  // 4 x 2 RLE8 whose first row holds a hundred thousand runs of 255 (a forged file that once let
  // the column counter grow past any int), then the end of the line and a run of 4 green.
  std::string bmp = Bmp8(4, 2, {kBlackPx, kRed, kGreen}, {0, 0, 0, 0, 0, 0, 0, 0});
  bmp[30] = 1;
  bmp.resize(54 + 12);
  // These runs claim 25,500,000 pixels for a row that holds 4.
  for (int i = 0; i < 100000; ++i) bmp += std::string("\xff\x01", 2);
  // End of line, 4 pixels of index 2, end of bitmap. Green in the next row shows that the surplus
  // did not spill over into it.
  bmp += std::string("\x00\x00\x04\x02\x00\x01", 6);
  Image out;
  ASSERT_TRUE(platform::DecodeImage(bmp, out));
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(out.At(x, 1), kRed) << x;
    EXPECT_EQ(out.At(x, 0), kGreen) << x;
  }
}

TEST(ImageDecode, AHeaderThatPromisesMoreThanItsDataIsRefusedBeforeAllocating) {
  // 8000 x 8000 is within the size limits; what follows the header cannot describe it.
  auto tga = [](int type, std::string data) {
    std::string s(18, '\0');
    s[2] = static_cast<char>(type);
    // 8000 is 0x1f40, stored low byte first as 40 1f.
    s[12] = static_cast<char>(8000 & 0xff);
    s[13] = static_cast<char>(8000 >> 8);
    s[14] = s[12];
    s[15] = s[13];
    s[16] = 24;
    return s + data;
  };
  std::string bmp_rle = Bmp8(4, 2, {kBlackPx, kRed}, {0, 0, 0, 0, 0, 0, 0, 0});
  bmp_rle[30] = 1;
  // Width starts at byte 18 and height at 22. Their upper bytes are already zero, so patching the
  // low two of each is enough.
  bmp_rle[18] = bmp_rle[22] = '\x40';  // 8000 x 8000 would need 256 MB of pixels
  bmp_rle[19] = bmp_rle[23] = '\x1f';
  bmp_rle.resize(54 + 8);
  bmp_rle += std::string("\xff\x01\x00\x01", 4);
  std::string bmp_raw = platform::EncodeBmp(Sample());
  bmp_raw[18] = bmp_raw[22] = '\x40';
  bmp_raw[19] = bmp_raw[23] = '\x1f';
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"run-length TGA of 18 bytes", tga(10, std::string("\xff\x01\x02\x03", 4))},
      {"raw TGA of a few pixels", tga(2, std::string(300, '\x07'))},
      {"run-length BMP of one run", bmp_rle},
      {"raw BMP of a few pixels", bmp_raw},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image out;
    EXPECT_FALSE(platform::DecodeImage(c.bytes, out));
    EXPECT_TRUE(out.pixels.empty());
    // Clearing a vector keeps its capacity, so an empty one alone would not rule out an earlier
    // allocation.
    EXPECT_EQ(out.pixels.capacity(), 0u) << "nothing was allocated";
  }
}

TEST(ImageDecode, DamagedFilesFailOrStopWithoutReadingPastTheEnd) {
  const std::string good = platform::EncodeBmp(Sample());
  std::string huge = good;
  huge[18] = '\xff';  // width 0x7fffff..
  huge[19] = '\xff';
  huge[20] = '\xff';
  huge[21] = '\x7f';
  std::string tga_huge(18, '\0');
  tga_huge[2] = 2;
  // 65535 each way gives 4,294,836,225 pixels, more than a signed 32-bit int can hold.
  tga_huge[12] = tga_huge[13] = tga_huge[14] = tga_huge[15] = '\xff';
  tga_huge[16] = 24;
  struct Case {
    const char* what;
    std::string bytes;
    bool decodes;
  } cases[] = {
      {"empty", "", false},
      {"two bytes", "BM", false},
      {"header only", good.substr(0, 30), false},
      {"pixels cut short", good.substr(0, good.size() - 7), true},
      {"absurd width", huge, false},
      {"absurd tga", tga_huge, false},
      {"text", "hello, this is not an image at all", false},
      {"png is left to the real backend", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image out;
    EXPECT_EQ(platform::DecodeImage(c.bytes, out), c.decodes);
    if (!c.decodes) {
      EXPECT_TRUE(out.pixels.empty());
    }
  }
  // Every prefix of a good file is handled: decoded with black where bytes are missing, or refused.
  for (size_t n = 0; n < good.size(); ++n) {
    Image out;
    // The return value is ignored because either outcome is allowed. The size check still binds
    // both: a refused prefix without pixels must not leave a width and height that promise some.
    platform::DecodeImage(good.substr(0, n), out);
    EXPECT_EQ(out.pixels.size(), static_cast<size_t>(out.width) * out.height);
  }
}

TEST(ImageDecode, SniffRecognisesByContent) {
  EXPECT_EQ(platform::SniffImageFormat(platform::EncodeBmp(Sample())), platform::ImageFormat::Bmp);
  // TGA has no signature at its start, so it has to be recognised from plausible header fields.
  EXPECT_EQ(platform::SniffImageFormat(Tga(Sample(), 24)), platform::ImageFormat::Tga);
  EXPECT_EQ(platform::SniffImageFormat(std::string("\x89PNG\r\n\x1a\n", 8)), platform::ImageFormat::Png);
  EXPECT_EQ(platform::SniffImageFormat("plain words"), platform::ImageFormat::Unknown);
}

TEST(ImageDecode, KeyOutBlackClearsOnlyPureBlack) {
  // One step of red or blue above zero must be enough to stay opaque.
  Image img = MakeImage(3, 1, {kBlackPx, Color{1, 0, 0, 255}, Color{0, 0, 1, 255}});
  platform::KeyOutBlack(img);
  EXPECT_EQ(img.pixels[0].a, 0);
  EXPECT_EQ(img.pixels[1].a, 255);
  EXPECT_EQ(img.pixels[2].a, 255);
}

TEST(ImageDecode, ScaleNearestStretchesEachPixel) {
  const Image small = MakeImage(2, 1, {kRed, kBlue});
  // Doubling both sides makes columns 0 and 1 red and 2 and 3 blue, and the single source row
  // appears twice.
  const Image big = platform::ScaleNearest(small, 4, 2);
  EXPECT_EQ(big.pixels, (std::vector<Color>{kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue}));
}

}  // namespace
