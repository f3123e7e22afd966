/*
 * Draws fills, copies, sprites, coverage masks and lines in software into rows of 32-bit pixels.
 * Images first become opaque pictures, or sprites with an index of their visible runs. Each
 * drawing operation then cuts its rectangle to the clip and the target's bounds and returns if
 * nothing is left, so the inner loops need no target checks. Blending ends in BlendPixel or its
 * row-wide twin BlendRow, which must agree exactly. PendingFills holds opaque fills back:
 * WriteInto has to run before something is drawn over an area, or Cover before it is wholly
 * overwritten, otherwise a later flush would paint over the newer drawing.
 */
#include "platform/gfx_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gfx_image.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace platform::picture {
namespace {

// x / 255 for 0 <= x < 65535, without a division.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

inline uint32_t Trunc255(uint32_t x) { return Div255(x); }

// `src` (its top byte ignored) over `dst` at alpha `a` (1..254): each part divided down on
// its own, as SDL's software blitter does, so pictures look as they did through it.
inline uint32_t BlendPixel(uint32_t src, uint32_t dst, uint32_t a) {
  // The two weights add up to 255, so no channel sum can pass 255 and carry into its neighbour.
  // Dividing separately can lose one step: 100 over 100 at alpha 128 gives 50 + 49 = 99.
  const uint32_t ia = 255 - a;
  const uint32_t r = Trunc255(((src >> 16) & 0xFF) * a) + Trunc255(((dst >> 16) & 0xFF) * ia);
  const uint32_t g = Trunc255(((src >> 8) & 0xFF) * a) + Trunc255(((dst >> 8) & 0xFF) * ia);
  const uint32_t b = Trunc255((src & 0xFF) * a) + Trunc255((dst & 0xFF) * ia);
  return 0xFF000000u | r << 16 | g << 8 | b;
}

// Modulates a texel by a colour and blends it into `dst`; transparent results leave it.
inline void PutModulated(uint32_t texel, uint32_t* dst, const Color& m) {
  // A factor of 255 returns the channel unchanged, so white leaves a texel as it is. Texel alpha
  // 200 with colour alpha 128 gives 25600 / 255, cut to 100.
  const uint32_t a = Trunc255((texel >> 24) * m.a);
  if (a == 0) return;
  const uint32_t r = Trunc255(((texel >> 16) & 0xFF) * m.r), g = Trunc255(((texel >> 8) & 0xFF) * m.g),
                 b = Trunc255((texel & 0xFF) * m.b);
  const uint32_t c = 0xFF000000u | r << 16 | g << 8 | b;
  *dst = a == 255 ? c : BlendPixel(c, *dst, a);
}

// One colour at one alpha (1..254) over a row, as BlendPixel does pixel by pixel: the tint
// overlays cover the whole screen, so four pixels are taken at a time where the CPU can.
void BlendRow(uint32_t* row, int n, uint32_t colour, uint32_t a) {
  const uint32_t ia = 255 - a;
  // The colour's share is the same for every pixel, so it is computed once. Its top byte stays
  // zero.
  const uint32_t own = Trunc255(((colour >> 16) & 0xFF) * a) << 16 | Trunc255(((colour >> 8) & 0xFF) * a) << 8 |
                       Trunc255((colour & 0xFF) * a);
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i times = _mm_set1_epi16(static_cast<short>(ia));
  const __m128i low_bytes = _mm_set1_epi32(0x00FFFFFF), opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i add = _mm_set1_epi32(static_cast<int>(own));
  // Unsigned 16-bit lanes are enough: the largest product is 255 * 254 = 64770, and adding 1 and
  // 253 gives 65024, still below 65536. The shifts must be the logical ones, because such values
  // have the sign bit set.
  const auto scaled = [&](__m128i v) {  // each 16-bit lane times ia, divided by 255
    const __m128i x = _mm_mullo_epi16(v, times);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    __m128i r = _mm_packus_epi16(scaled(_mm_unpacklo_epi8(d, zero)), scaled(_mm_unpackhi_epi8(d, zero)));
    // The old alpha is masked off before the add and 255 is put in afterwards. Bytes can be added
    // without saturation since the two shares never exceed 255 together.
    r = _mm_or_si128(_mm_add_epi8(_mm_and_si128(r, low_bytes), add), opaque);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), r);
  }
#endif
  // Takes the up to three pixels left after the groups of four, or the whole row without SSE2.
  for (; i < n; ++i) row[i] = BlendPixel(colour, row[i], a);
}

}  // namespace

// `drawn` must not be zero; callers return on empty rectangles first. The shift is done in 64 bits
// so that a source of 32768 or more does not overflow. Stretching 2 pixels to 4 gives a step of
// 32768, half a pixel.
int Step(int source, int drawn) { return static_cast<int>((static_cast<long long>(source) << 16) / drawn); }

// The added half step moves the sample to the middle of the drawn pixel. With step 32768 the
// indices 0, 1, 2, 3 give 0, 0, 1, 1; shrinking 4 to 2 (step 131072) gives 1 and 3. As Step rounds
// down, an index below the drawn length stays below the source length.
int Sampled(int drawn_index, int step) {
  return static_cast<int>((static_cast<long long>(drawn_index) * step + step / 2) >> 16);
}

uint32_t Pack(Color c) { return uint32_t{c.a} << 24 | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b; }

Color Unpack(uint32_t p) {
  return Color{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
}

Picture MakePicture(const Image& image) {
  // Starts as opaque black, which remains wherever the image holds fewer pixels than its size
  // calls for.
  Picture p(image.width, image.height, 0xFF000000u);
  for (size_t i = 0; i < p.pixels.size() && i < image.pixels.size(); ++i)
    p.pixels[i] = Pack(image.pixels[i]) | 0xFF000000u;
  return p;
}

// Relies on the image holding width * height pixels. A row with alphas 0, 255, 255, 0, 9 yields
// the spans {1, 2} and {4, 1}; a wholly transparent row yields none, so its two row_spans entries
// are equal.
Sprite MakeSprite(const Image& image) {
  Sprite s;
  s.argb = Picture(image.width, image.height, 0);
  s.row_spans.reserve(static_cast<size_t>(image.height) + 1);
  for (int y = 0; y < image.height; ++y) {
    s.row_spans.push_back(static_cast<uint32_t>(s.spans.size()));
    int x = 0;
    while (x < image.width) {
      const Color* row = image.pixels.data() + static_cast<size_t>(y) * image.width;
      while (x < image.width && row[x].a == 0) ++x;
      // A run is cut at 65535 pixels because Span keeps its length in 16 bits; the outer loop then
      // starts another where it stopped.
      const int left = x;
      while (x < image.width && row[x].a != 0 && x - left < 0xFFFF) ++x;
      if (x > left) s.spans.push_back(Span{static_cast<uint16_t>(left), static_cast<uint16_t>(x - left)});
    }
  }
  // One closing entry, so that the last row also finds its end at row_spans[y + 1].
  s.row_spans.push_back(static_cast<uint32_t>(s.spans.size()));
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Color c = image.pixels[i];
    s.argb.pixels[i] = Pack(c);
    // A single partly transparent pixel rules out the plain row copies in DrawSprite for the whole
    // sprite.
    if (c.a != 0 && c.a != 255) s.translucent = true;
  }
  s.uniform = UniformColour(image);
  return s;
}

void Fill(Picture& dst, Rect rect, Color colour, Rect clip) {
  const Rect r = Intersect(Intersect(rect, clip), dst.Bounds());
  if (r.Empty() || colour.a == 0) return;
  const uint32_t c = Pack(colour) | 0xFF000000u;
  for (int y = r.top; y < r.bottom; ++y) {
    uint32_t* row = dst.Row(y) + r.left;
    if (colour.a == 255)
      std::fill_n(row, r.Width(), c);
    else
      BlendRow(row, r.Width(), c, colour.a);
  }
}

void Copy(const Picture& src, Rect from, Picture& dst, int x, int y, Rect clip) {
  // Clip the source to its picture, the destination to its picture and the clip, moving the
  // other along.
  Rect s = Intersect(from, src.Bounds());
  // Cutting the source's left or top moves the destination by as much: `from` starting at -5 with
  // x = 20 becomes source column 0 at x = 25.
  x += s.left - from.left;
  y += s.top - from.top;
  const Rect d = Intersect(Intersect(Rect{x, y, x + s.Width(), y + s.Height()}, clip), dst.Bounds());
  if (s.Empty() || d.Empty()) return;
  // The source is cut again to match what is left of the destination. If the clip starts at 30 in
  // that example, reading begins at column 0 + 30 - 25 = 5.
  s = Rect{s.left + d.left - x, s.top + d.top - y, s.left + d.left - x + d.Width(), s.top + d.top - y + d.Height()};
  const size_t bytes = static_cast<size_t>(d.Width()) * 4;
  // Within one picture, rows are taken in the order that reads each before it is written.
  const bool upward = &src == &dst && d.top > s.top;
  for (int i = 0; i < d.Height(); ++i) {
    const int k = upward ? d.Height() - 1 - i : i;
    std::memmove(dst.Row(d.top + k) + d.left, src.Row(s.top + k) + s.left, bytes);
  }
}

void Stretch(const Picture& src, Rect from, Picture& dst, Rect to, Rect clip) {
  // At equal size Copy does the work, and it leaves the target alone where `from` reaches outside
  // the source; the scaled path below writes opaque black there.
  if (from.Width() == to.Width() && from.Height() == to.Height()) return Copy(src, from, dst, to.left, to.top, clip);
  const Rect d = Intersect(Intersect(to, clip), dst.Bounds());
  if (d.Empty() || from.Empty() || to.Empty()) return;
  const int step_x = Step(from.Width(), to.Width()), step_y = Step(from.Height(), to.Height());
  std::vector<int> columns(static_cast<size_t>(d.Width()));
  // Source columns are the same for every row, so they are worked out once. They count from
  // to.left, not d.left, so clipping does not shift the sampling.
  for (int dx = d.left; dx < d.right; ++dx) columns[dx - d.left] = from.left + Sampled(dx - to.left, step_x);
  for (int dy = d.top; dy < d.bottom; ++dy) {
    const int sy = from.top + Sampled(dy - to.top, step_y);
    uint32_t* row = dst.Row(dy) + d.left;
    const bool row_inside = sy >= 0 && sy < src.height;
    for (int i = 0; i < d.Width(); ++i) {
      const int sx = columns[i];
      row[i] = row_inside && sx >= 0 && sx < src.width ? (src.Row(sy)[sx] | 0xFF000000u) : 0xFF000000u;
    }
  }
}

void DrawSprite(const Sprite& sprite, Rect from, Picture& dst, int x, int y, int width, int height, Color colour,
                Rect clip) {
  from = Intersect(from, sprite.argb.Bounds());
  const Rect d = Intersect(Intersect(Rect{x, y, x + width, y + height}, clip), dst.Bounds());
  if (from.Empty() || d.Empty() || colour.a == 0) return;
  if (width != from.Width() || height != from.Height()) {
    // Scaled: the nearest source pixel of each drawn one.
    const int step_x = Step(from.Width(), width), step_y = Step(from.Height(), height);
    for (int ty = d.top; ty < d.bottom; ++ty) {
      const int row = from.top + std::min(from.Height() - 1, Sampled(ty - y, step_y));
      const uint32_t* texels = sprite.argb.Row(row);
      uint32_t* out = dst.Row(ty);
      for (int tx = d.left; tx < d.right; ++tx)
        PutModulated(texels[from.left + std::min(from.Width() - 1, Sampled(tx - x, step_x))], out + tx, colour);
    }
    return;
  }
  // With white and only alphas 0 and 255, modulating would give back each visible texel unchanged,
  // so whole runs can be copied.
  const bool plain = colour == kWhite && !sprite.translucent;
  // The part of the source that lands inside `d`.
  const int left = from.left + d.left - x, right = from.left + d.right - x;
  for (int ty = d.top; ty < d.bottom; ++ty) {
    const int row = from.top + ty - y;
    const uint32_t* texels = sprite.argb.Row(row);
    uint32_t* out = dst.Row(ty) - from.left + x;  // out[sx] is where source column sx lands
    for (uint32_t k = sprite.row_spans[row]; k < sprite.row_spans[row + 1]; ++k) {
      // The run is cut to the visible source columns; one lying wholly outside them ends up with a
      // >= b.
      const int a = std::max<int>(sprite.spans[k].left, left);
      const int b = std::min<int>(sprite.spans[k].left + sprite.spans[k].length, right);
      if (a >= b) continue;
      if (plain) {
        std::memcpy(out + a, texels + a, static_cast<size_t>(b - a) * 4);
      } else {
        for (int sx = a; sx < b; ++sx) PutModulated(texels[sx], out + sx, colour);
      }
    }
  }
}

void DrawMask(const Mask& mask, Picture& dst, int x, int y, Color colour, Rect clip) {
  const Rect d = Intersect(Intersect(Rect{x, y, x + mask.width, y + mask.height}, clip), dst.Bounds());
  if (d.Empty() || colour.a == 0) return;
  const uint32_t c = Pack(colour) | 0xFF000000u;
  for (int ty = d.top; ty < d.bottom; ++ty) {
    // Shifted back by x so that the target column `tx` indexes the mask directly.
    const uint8_t* cover = mask.coverage.data() + static_cast<size_t>(ty - y) * mask.width - x;
    uint32_t* out = dst.Row(ty);
    for (int tx = d.left; tx < d.right; ++tx) {
      if (cover[tx] == 0) continue;
      // Coverage scales the colour's alpha: 128 of 255 at alpha 128 gives 64. Faint coverage can
      // still come out as 0, which is why that is tested again below.
      const uint32_t a = Trunc255(uint32_t{cover[tx]} * colour.a);
      if (a == 255)
        out[tx] = c;
      else if (a != 0)
        out[tx] = BlendPixel(c, out[tx], a);
    }
  }
}

void DrawLine(Picture& dst, int x1, int y1, int x2, int y2, Color colour, int width, Rect clip) {
  if (colour.a == 0) return;
  width = std::max(1, width);
  // Odd widths are centred on the point; even ones reach one pixel further right and down, so
  // width 4 covers x - 1 to x + 2.
  const int half = (width - 1) / 2;
  // The added 1 keeps both ends in, as right and bottom are exclusive: x from 3 to 7 fills five
  // pixels.
  if (width == 1 && (x1 == x2 || y1 == y2))  // the frames' edges: one rectangle
    return Fill(dst, Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1}, colour,
                clip);
  ForEachLinePoint(x1, y1, x2, y2, [&](int x, int y) {
    Fill(dst, Rect{x - half, y - half, x - half + width, y - half + width}, colour, clip);
  });
}

namespace {

// More parts than this are written out rather than split further.
constexpr size_t kMaxPendingParts = 64;

// The parts of `r` outside `hole` (at most four), appended to `out`.
template <class Out>
void Subtract(Rect r, Rect hole, Out out) {
  // The bands above and below the hole take the full width, and the side pieces only the hole's
  // height, so the pieces never overlap. Cutting (2, 3)-(6, 7) out of a 10 x 10 square leaves 30 +
  // 30 + 8 + 16 = 84 pixels. A hole over all of `r` leaves nothing.
  const Rect in = Intersect(r, hole);
  if (in.Empty()) return out(r);
  if (in.top > r.top) out(Rect{r.left, r.top, r.right, in.top});
  if (in.bottom < r.bottom) out(Rect{r.left, in.bottom, r.right, r.bottom});
  if (in.left > r.left) out(Rect{r.left, in.top, in.left, in.bottom});
  if (in.right < r.right) out(Rect{in.right, in.top, r.right, in.bottom});
}

}  // namespace

bool PendingFills::Touches(Rect area) const {
  for (const Part& p : parts_)
    if (!Intersect(p.rect, area).Empty()) return true;
  return false;
}

// Nothing is written here, so the caller must really replace every pixel of `rect`. Splitting can
// take the list past kMaxPendingParts, which is checked only in Add.
void PendingFills::Cover(Rect rect) {
  if (!Touches(rect)) return;
  std::vector<Part> kept;
  kept.reserve(parts_.size() + 4);
  for (const Part& p : parts_) Subtract(p.rect, rect, [&](Rect r) { kept.push_back(Part{r, p.colour}); });
  parts_.swap(kept);
}

void PendingFills::Add(Picture& dst, Rect rect, uint32_t colour) {
  rect = Intersect(rect, dst.Bounds());
  if (rect.Empty()) return;
  // Covering first keeps the parts free of overlap and spares a full list from writing pixels that
  // this fill hides. The new fill itself stays pending even after a flush.
  Cover(rect);
  if (parts_.size() >= kMaxPendingParts) WriteAll(dst);
  parts_.push_back(Part{rect, colour});
}

void PendingFills::WriteInto(Picture& dst, Rect area) {
  if (!Touches(area)) return;  // most drawings land where nothing is pending
  std::vector<Part> kept;
  for (const Part& p : parts_) {
    const Rect in = Intersect(p.rect, area);
    if (in.Empty()) {
      kept.push_back(p);
      continue;
    }
    for (int y = in.top; y < in.bottom; ++y) std::fill_n(dst.Row(y) + in.left, in.Width(), p.colour);
    // Only the overlap has been written; the rest of the part stays pending in up to four pieces.
    // They go to a separate list because parts_ is still being walked.
    Subtract(p.rect, area, [&](Rect r) { kept.push_back(Part{r, p.colour}); });
  }
  parts_.swap(kept);
}

}  // namespace platform::picture
