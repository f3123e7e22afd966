/*
 * Feeds platform::DecodeImage files assembled in memory and checks both sides of its contract: a
 * well-formed BMP, TGA or PNG gives exact pixels, top row first, and a damaged or overstated one
 * returns false and leaves the output without pixels. Many files are patched at fixed header
 * offsets after being built, so changing a builder's layout breaks those patches.
 * LargestAllocation and PngWithSize serve the size test, where refusal has to come before a big
 * buffer is reserved. The last tests cover format sniffing, black keying and nearest scaling.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>

#include "image_files.h"
#include "platform/gfx_image.h"

using platform::Color;
using platform::Image;
using namespace gfxtest;

namespace {

const Color kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kBlackPx{0, 0, 0, 255};

// The fifth pixel has three different channel values, so swapped red and blue would show. The
// black pixel stays opaque after decoding, because keying is a separate step.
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
  // The builder takes indices top row first and stores the rows reversed. Indices 1, 2 are
  // therefore the top row, red and green, and a decoder that forgot to flip would return 0, 1
  // there.
  const std::string bmp = Bmp8(2, 2, {kBlackPx, kRed, kGreen}, {1, 2, 0, 1});
  Image out;
  ASSERT_TRUE(platform::DecodeImage(bmp, out));
  EXPECT_EQ(out.At(0, 0), kRed);
  EXPECT_EQ(out.At(1, 0), kGreen);
  EXPECT_EQ(out.At(0, 1), kBlackPx);
  EXPECT_EQ(out.At(1, 1), kRed);
}

TEST(ImageDecode, PaletteIndexBeyondPaletteIsRefusedNotRead) {
  Image out;
  // A palette of one colour makes 0 the only valid index. A single bad index fails the whole file
  // and does not get a substitute colour.
  EXPECT_FALSE(platform::DecodeImage(Bmp8(1, 1, {kRed}, {200}), out));
  EXPECT_TRUE(out.pixels.empty());
}

TEST(ImageDecode, TgaLayoutsAndAlpha) {
  Image with_alpha = Sample();
  // Only the 32-bit cases expect this value. A 24-bit TGA carries no alpha, so its pixels must
  // come back with alpha 255.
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
  // Type 10 is run-length true-colour. Bytes 12 and 14 are the low bytes of width and height, 16
  // is the bits per pixel, and 0x20 in byte 17 means the top row comes first.
  s[2] = 10;
  s[12] = 4;
  s[14] = 1;
  s[16] = 24;
  s[17] = 0x20;
  // The top bit of 0x82 marks a run and the low seven bits hold the count less one, so 2 means 3
  // pixels of blue 0, green 0, red 255. The explicit length keeps the zero bytes, at which a plain
  // C string would end.
  s += std::string("\x82\x00\x00\xff", 4);
  // A count byte of 0 is a raw packet holding one pixel.
  s += std::string("\x00\x00\xff\x00", 4);
  Image out;
  ASSERT_TRUE(platform::DecodeImage(s, out));
  EXPECT_EQ(out.pixels, (std::vector<Color>{kRed, kRed, kRed, kGreen}));
}

TEST(ImageDecode, RunLengthBmp) {
  // 4 x 2 RLE8: row 0 (bottom) = run of 4 x index 1; end of line; row 1 = literal 2,0,2,0; end.
  std::string bmp = Bmp8(4, 2, {kBlackPx, kRed, kGreen}, {0, 0, 0, 0, 0, 0, 0, 0});
  bmp[30] = 1;  // compression RLE8
  // The pixel data starts after 54 header bytes and three palette entries of 4 bytes. Cutting
  // there drops the builder's raw rows, so the run-length codes take their place.
  const size_t offset = 54 + 12;
  bmp.resize(offset);
  // A zero first byte is an escape: 00 00 ends the line, 00 01 ends the picture, and 00 04
  // announces four literal indices. Literals are padded to an even count of bytes; four need no
  // padding.
  bmp += std::string("\x04\x01\x00\x00\x00\x04\x02\x00\x02\x00\x00\x01", 12);
  Image out;
  ASSERT_TRUE(platform::DecodeImage(bmp, out));
  // The row coded first is the bottom one, so its run of red appears at y = 1.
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
  // The first run already fills the 4 columns. The rest must be consumed without painting outside
  // the row and without failing the file.
  for (int i = 0; i < 100000; ++i) bmp += std::string("\xff\x01", 2);
  // The end of line returns to column 0 one row further up, however many pixels were dropped
  // before it, so the green run fills row 0.
  bmp += std::string("\x00\x00\x04\x02\x00\x01", 6);
  Image out;
  ASSERT_TRUE(platform::DecodeImage(bmp, out));
  for (int x = 0; x < 4; ++x) {
    EXPECT_EQ(out.At(x, 1), kRed) << x;
    EXPECT_EQ(out.At(x, 0), kGreen) << x;
  }
}

// The largest single allocation made while `decode` runs, when the program runs under the
// address sanitizer (whose hooks see the decoding library's allocations too); nullopt without it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*)) __attribute__((weak));
// The hook sees allocations of the whole program; this flag limits the measurement to the time
// `decode` runs. It is atomic because the hook may be entered from more than one thread.
std::atomic<bool> g_watching{false};
std::atomic<size_t> g_largest{0};

std::optional<size_t> LargestAllocation(const std::function<void()>& decode) {
  // The weak symbol is null without the sanitizer, and && then skips the call. Being static, the
  // installation happens once and later calls reuse its result, so hooks do not pile up.
  static const bool hooked = __sanitizer_install_malloc_and_free_hooks &&
                             __sanitizer_install_malloc_and_free_hooks(
                                 [](const volatile void*, size_t size) {
                                   if (!g_watching) return;
                                   size_t seen = g_largest;
                                   // A failed exchange reloads `seen`, so the loop ends once this
                                   // size is stored or another thread has stored one at least as
                                   // large.
                                   while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {}
                                 },
                                 [](const volatile void*) {}) != 0;
  if (!hooked) return std::nullopt;
  // The maximum is reset before watching starts and read after it stops, so one call's result does
  // not leak into the next.
  g_largest = 0;
  g_watching = true;
  decode();
  g_watching = false;
  return g_largest.load();
}

// 1 x 1 red PNG.
const std::string kRedPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01"
    "\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00"
    "\x00\x03\x01\x01\x00\xc9\xfe\x92\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    69);

// The PNG's header chunk with another size and its checksum made right again, so the decoding
// library would believe it.
std::string PngWithSize(uint32_t w, uint32_t h) {
  std::string s = kRedPng;
  for (int i = 0; i < 4; ++i) {
    // The width starts at byte 16, after the 8-byte signature, the chunk length and the chunk
    // type; the height follows at 20. PNG stores both with the highest byte first.
    s[16 + i] = static_cast<char>(w >> (24 - 8 * i));
    s[20 + i] = static_cast<char>(h >> (24 - 8 * i));
  }
  uint32_t crc = 0xFFFFFFFFu;
  // The checksum covers the 4-byte chunk type and its 13 data bytes, not the length, so it runs
  // over bytes 12 to 28 and is stored at 29.
  for (size_t i = 12; i < 12 + 4 + 13; ++i) {
    crc ^= static_cast<uint8_t>(s[i]);
    // 0u - (crc & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // mixed in without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  crc = ~crc;
  for (int i = 0; i < 4; ++i) s[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  return s;
}

TEST(ImageDecode, Png) {
  Image out;
  ASSERT_TRUE(platform::DecodeImage(kRedPng, out));
  EXPECT_EQ(out.width, 1);
  EXPECT_EQ(out.height, 1);
  EXPECT_EQ(out.At(0, 0), kRed);
  // This guards the 8000 x 8000 case below: with a wrong checksum that file could be refused for
  // its checksum and not for its size.
  ASSERT_TRUE(platform::DecodeImage(PngWithSize(1, 1), out)) << "the checksum is recomputed the same way";
}

TEST(ImageDecode, AHeaderThatPromisesMoreThanItsDataIsRefusedBeforeAllocating) {
  // 8000 x 8000 is within the size limits; what follows the header cannot describe it.
  auto tga = [](int type, std::string data) {
    std::string s(18, '\0');
    s[2] = static_cast<char>(type);
    // 8000 is 0x1F40, so the low byte is 0x40 and the high byte 0x1F. The BMP and TGA patches in
    // this test both write that pair.
    s[12] = static_cast<char>(8000 & 0xff);
    s[13] = static_cast<char>(8000 >> 8);
    s[14] = s[12];
    s[15] = s[13];
    s[16] = 24;
    return s + data;
  };
  std::string bmp_rle = Bmp8(4, 2, {kBlackPx, kRed}, {0, 0, 0, 0, 0, 0, 0, 0});
  bmp_rle[30] = 1;
  // Width sits at byte 18 and height at 22. Their upper two bytes are already zero, so patching
  // the lower two sets the full 32-bit value.
  bmp_rle[18] = bmp_rle[22] = '\x40';  // 8000 x 8000 would need 256 MB of pixels
  bmp_rle[19] = bmp_rle[23] = '\x1f';
  bmp_rle.resize(54 + 8);
  // One run of 255 pixels and the end-of-picture code, far too little for 64 million pixels.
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
      {"PNG of one pixel's data", PngWithSize(8000, 8000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image out;
    const std::optional<size_t> largest = LargestAllocation([&] { EXPECT_FALSE(platform::DecodeImage(c.bytes, out)); });
    EXPECT_TRUE(out.pixels.empty());
    // An empty vector could still hold a buffer that was reserved and then cleared; zero capacity
    // rules that out.
    EXPECT_EQ(out.pixels.capacity(), 0u) << "nothing was allocated";
    // A picture of 8000 x 8000 needs at least 64 MB; nothing near it may be reserved.
    if (largest) {
      EXPECT_LT(*largest, 1u << 20);
    }
  }
}

TEST(ImageDecode, RunLengthTgaMustHaveAPacketPer128Pixels) {
  // 24-bit run-length TGA, one row; each packet (count byte and one pixel) covers up to 128.
  auto tga = [](int width, int packets) {
    std::string s(18, '\0');
    s[2] = 10;
    s[12] = static_cast<char>(width & 0xff);
    s[13] = static_cast<char>(width >> 8);
    s[14] = 1;
    s[16] = 24;
    // 0xff is a run of 128, the longest a packet can hold, followed by one red pixel in blue,
    // green, red order.
    for (int i = 0; i < packets; ++i) s += std::string("\xff\x00\x00\xff", 4);
    return s;
  };
  // 129 pixels need a second packet for the last one. That packet's run reaches 127 pixels past
  // the end, and the file must still decode.
  struct Case {
    int width, packets;
    bool decodes;
  } cases[] = {{128, 1, true}, {129, 1, false}, {129, 2, true}, {256, 2, true}, {257, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " pixels, " << c.packets << " packets");
    Image out;
    EXPECT_EQ(platform::DecodeImage(tga(c.width, c.packets), out), c.decodes);
    if (c.decodes) {
      EXPECT_EQ(out.At(0, 0), kRed);
    }
  }
}

TEST(ImageDecode, DamagedFilesFailOrStopWithoutReadingPastTheEnd) {
  const std::string good = platform::EncodeBmp(Sample());
  std::string huge = good;
  // Little-endian ff ff ff 7f makes the width 0x7FFFFFFF, the largest positive 32-bit int, so a
  // row size computed in int would overflow.
  huge[18] = '\xff';  // width 0x7fffff..
  huge[19] = '\xff';
  huge[20] = '\xff';
  huge[21] = '\x7f';
  std::string tga_huge(18, '\0');
  tga_huge[2] = 2;
  // Both sides become 65535, the largest a TGA header can state.
  tga_huge[12] = tga_huge[13] = tga_huge[14] = tga_huge[15] = '\xff';
  tga_huge[16] = 24;
  std::string tga_right = Tga(Sample(), 24);
  // Bit 0x10 says columns run from right to left. Such a file is refused, not shown mirrored.
  tga_right[17] = 0x10;
  struct Case {
    const char* what;
    std::string bytes;
    bool decodes;
  } cases[] = {
      {"empty", "", false},
      {"two bytes", "BM", false},
      {"header only", good.substr(0, 30), false},
      {"pixels cut short", good.substr(0, good.size() - 7), false},
      {"absurd width", huge, false},
      {"absurd tga", tga_huge, false},
      {"text", "hello, this is not an image at all", false},
      {"png cut in its header", kRedPng.substr(0, 20), false},
      {"png cut in its data", kRedPng.substr(0, 50), false},
      {"tga with rows from the right", tga_right, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image out;
    EXPECT_EQ(platform::DecodeImage(c.bytes, out), c.decodes);
    if (!c.decodes) {
      EXPECT_TRUE(out.pixels.empty());
    }
  }
  // Every file cut short is refused: uncompressed rows must all be there.
  for (const std::string& whole : {good, Tga(Sample(), 32)}) {
    // n stops one short of the full size, so the complete file is not among the cuts; even losing
    // the last byte must fail.
    for (size_t n = 0; n < whole.size(); ++n) {
      Image out;
      EXPECT_FALSE(platform::DecodeImage(whole.substr(0, n), out)) << n;
      EXPECT_TRUE(out.pixels.empty());
    }
  }
}

TEST(ImageDecode, SniffRecognisesByContent) {
  EXPECT_EQ(platform::SniffImageFormat(platform::EncodeBmp(Sample())), platform::ImageFormat::Bmp);
  // A TGA has no signature at its start, so it has to be recognised by whether its header fields
  // make sense.
  EXPECT_EQ(platform::SniffImageFormat(Tga(Sample(), 24)), platform::ImageFormat::Tga);
  // The eight signature bytes are enough here; sniffing does not need a decodable file.
  EXPECT_EQ(platform::SniffImageFormat(std::string("\x89PNG\r\n\x1a\n", 8)), platform::ImageFormat::Png);
  EXPECT_EQ(platform::SniffImageFormat("plain words"), platform::ImageFormat::Unknown);
}

TEST(ImageDecode, KeyOutBlackClearsOnlyPureBlack) {
  // One channel at 1 is enough to keep a pixel opaque: the key is an exact match, not a threshold.
  Image img = MakeImage(3, 1, {kBlackPx, Color{1, 0, 0, 255}, Color{0, 0, 1, 255}});
  platform::KeyOutBlack(img);
  EXPECT_EQ(img.pixels[0].a, 0);
  EXPECT_EQ(img.pixels[1].a, 255);
  EXPECT_EQ(img.pixels[2].a, 255);
}

TEST(ImageDecode, ScaleNearestStretchesEachPixel) {
  const Image small = MakeImage(2, 1, {kRed, kBlue});
  const Image big = platform::ScaleNearest(small, 4, 2);
  // Output columns 0 and 1 take source column 0, columns 2 and 3 take column 1, and the single
  // source row is used twice.
  EXPECT_EQ(big.pixels, (std::vector<Color>{kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue}));
}

}  // namespace
