// A translucent fill blends every pixel of its rectangle alike, however wide the rows (pixels
// taken four at a time and the rest one by one) and wherever it starts: each channel becomes
// colour * a / 255 + below * (255 - a) / 255, each part rounded down.
#include <gtest/gtest.h>

#include "platform/gfx_picture.h"

namespace {

using platform::Color;
using platform::Rect;
using platform::picture::Picture;

TEST(PictureBlend, TranslucentFillBlendsEveryPixelAlike) {
  const Color colour{200, 37, 255, 0};
  for (uint8_t a : {1, 14, 48, 128, 254}) {
    for (int width : {1, 3, 4, 5, 8, 13}) {
      SCOPED_TRACE("alpha " + std::to_string(a) + ", width " + std::to_string(width));
      Picture p(16, 3, 0);
      for (size_t i = 0; i < p.pixels.size(); ++i) p.pixels[i] = static_cast<uint32_t>(i * 0x9E3779B1u);
      const Picture before = p;
      Color c = colour;
      c.a = a;
      platform::picture::Fill(p, Rect{1, 1, 1 + width, 2}, c, p.Bounds());
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 16; ++x) {
          const uint32_t was = before.Row(y)[x], now = p.Row(y)[x];
          if (y != 1 || x < 1 || x >= 1 + width) {
            EXPECT_EQ(now, was) << "outside the rectangle, pixel " << x << "," << y;
            continue;
          }
          const auto blended = [&](uint32_t source, int shift) {
            return source * a / 255 + ((was >> shift) & 0xFF) * (255 - a) / 255;
          };
          EXPECT_EQ(now & 0xFFFFFF, blended(c.r, 16) << 16 | blended(c.g, 8) << 8 | blended(c.b, 0)) << "pixel " << x;
        }
    }
  }
}

}  // namespace
