// Fills held back until something is drawn over them must leave the same pixels as fills
// written at once, whatever order of fills, covering copies and drawings over them comes.
#include <gtest/gtest.h>

#include <random>

#include "platform/gfx_picture.h"

namespace {

using platform::Rect;
using platform::picture::PendingFills;
using platform::picture::Picture;

Rect RandomRect(std::mt19937& rng, int w, int h) {
  std::uniform_int_distribution<int> x(-2, w + 1), y(-2, h + 1);
  const int a = x(rng), b = x(rng), c = y(rng), d = y(rng);
  return Rect{std::min(a, b), std::min(c, d), std::max(a, b) + 1, std::max(c, d) + 1};
}

// Something drawn over an area that depends on what lies beneath (a blend, a keyed sprite).
void DrawOver(Picture& p, Rect area) {
  const Rect r = platform::picture::Intersect(area, p.Bounds());
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) p.Row(y)[x] = (p.Row(y)[x] * 3 + 0x010203) & 0xFFFFFF;
}

// What an opaque copy leaves: every pixel of the area written.
void CopyOver(Picture& p, Rect area, uint32_t seed) {
  const Rect r = platform::picture::Intersect(area, p.Bounds());
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) p.Row(y)[x] = seed + static_cast<uint32_t>(x * 131 + y);
}

TEST(PendingFills, LeaveThePixelsOfFillsWrittenAtOnce) {
  constexpr int kW = 23, kH = 17;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    Picture direct(kW, kH, 0x111111), held(kW, kH, 0x111111);
    PendingFills pending;
    for (int step = 0; step < 150; ++step) {
      const Rect r = RandomRect(rng, kW, kH);
      const uint32_t colour = 0xFF000000u | rng() % 0xFFFFFF;
      switch (rng() % 4) {
        case 0:
        case 1:  // opaque fill
          platform::picture::Fill(direct, r, platform::picture::Unpack(colour), direct.Bounds());
          pending.Add(held, r, platform::picture::Pack(platform::picture::Unpack(colour)));
          break;
        case 2:  // a copy over the area
          CopyOver(direct, r, colour);
          pending.Cover(platform::picture::Intersect(r, held.Bounds()));
          CopyOver(held, r, colour);
          break;
        default:  // a drawing that reads what lies beneath
          DrawOver(direct, r);
          pending.WriteInto(held, r);
          DrawOver(held, r);
      }
    }
    pending.WriteAll(held);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        ASSERT_EQ(direct.Row(y)[x] & 0xFFFFFF, held.Row(y)[x] & 0xFFFFFF) << "pixel " << x << "," << y;
  }
}

}  // namespace
