#pragma once
// Pictures of our own for drawing on the CPU: 32-bit pixels (0xAARRGGBB; a target ignores the
// top byte) and the few operations a frame is made of, each clipped to a rectangle. Sprites
// keep, per row, the runs of pixels that are not transparent, so keyed-out black is skipped
// without being read and opaque runs are plain copies.
//
// Blending rounds to the nearest step: (source * a + dest * (255 - a)) / 255, as the headless
// backend does.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gfx.h"

namespace platform::picture {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  Picture() = default;
  Picture(int w, int h, uint32_t fill) : width(w), height(h), pixels(static_cast<size_t>(w) * h, fill) {}
  uint32_t* Row(int y) { return Base() + static_cast<size_t>(y) * Stride(); }
  const uint32_t* Row(int y) const { return const_cast<Picture*>(this)->Row(y); }
  Rect Bounds() const { return Rect{0, 0, width, height}; }

  // Rows kept elsewhere (the window's own pixels, `stride` pixels apart) instead of `pixels`,
  // so a picture drawn there needs no copy to be shown; Own() goes back to `pixels`, which
  // keep their last contents. The borrowed rows must outlive the borrowing.
  void Borrow(uint32_t* rows, int stride) {
    borrowed_ = rows;
    stride_ = stride;
  }
  void Own() { borrowed_ = nullptr; }
  bool Borrowed() const { return borrowed_ != nullptr; }

 private:
  uint32_t* Base() { return borrowed_ ? borrowed_ : pixels.data(); }
  int Stride() const { return borrowed_ ? stride_ : width; }
  uint32_t* borrowed_ = nullptr;
  int stride_ = 0;
};

// A run of pixels of one row that are not wholly transparent: [left, left + length).
struct Span {
  uint16_t left = 0;
  uint16_t length = 0;
};

struct Sprite {
  Picture argb;
  std::vector<uint32_t> row_spans;  // spans of row y: spans[row_spans[y] .. row_spans[y + 1])
  std::vector<Span> spans;
  bool translucent = false;      // some pixel's alpha lies strictly between 0 and 255
  std::optional<Color> uniform;  // the one colour of a picture whose pixels are all alike
};

// An 8-bit coverage mask (text).
struct Mask {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

// Scaled drawing takes the source pixel under the middle of each drawn one: `Step` is the
// source length per drawn pixel in 16.16 fixed point, `Sampled` the source index of a drawn one.
int Step(int source, int drawn);
int Sampled(int drawn_index, int step);

uint32_t Pack(Color c);
Color Unpack(uint32_t pixel);  // alpha 255
using platform::Intersect;

Sprite MakeSprite(const Image& image);
Picture MakePicture(const Image& image);  // opaque

// Fills `rect` (within `clip`) with `colour`, blended by its alpha.
void Fill(Picture& dst, Rect rect, Color colour, Rect clip);
// Copies `from` of `src` unblended to (x, y) of `dst`, within `clip`. `src` may be `dst`.
void Copy(const Picture& src, Rect from, Picture& dst, int x, int y, Rect clip);
// Copies `from` of `src` scaled into `to` of `dst` (nearest source pixel), within `clip`.
void Stretch(const Picture& src, Rect from, Picture& dst, Rect to, Rect clip);
// Draws `from` of a sprite with its top-left corner at (x, y), modulated by `colour` and
// blended; `width` x `height` is the drawn size (nearest source pixel when it differs).
void DrawSprite(const Sprite& sprite, Rect from, Picture& dst, int x, int y, int width, int height, Color colour,
                Rect clip);
// Blends `colour` into `dst` through a coverage mask whose top-left corner is at (x, y).
void DrawMask(const Mask& mask, Picture& dst, int x, int y, Color colour, Rect clip);
// A line from (x1, y1) to (x2, y2), both ends included, `width` pixels thick (a square stamped
// at every point).
void DrawLine(Picture& dst, int x1, int y1, int x2, int y2, Color colour, int width, Rect clip);

// Opaque fills of one picture not yet written: a part that a later opaque fill or copy covers
// is never written at all (the window's black, its forms' faces under the game screen). Parts
// are kept in order and never overlap.
class PendingFills {
 public:
  // A fill of `rect` (inside `dst`) in an opaque colour.
  void Add(Picture& dst, Rect rect, uint32_t colour);
  // `rect` is about to be wholly overwritten: what is pending inside it is dropped.
  void Cover(Rect rect);
  // Writes what is pending inside `area` into `dst`, before something is drawn over it there.
  void WriteInto(Picture& dst, Rect area);
  void WriteAll(Picture& dst) { WriteInto(dst, dst.Bounds()); }
  void Forget() { parts_.clear(); }

 private:
  struct Part {
    Rect rect;
    uint32_t colour;
  };
  bool Touches(Rect area) const;
  std::vector<Part> parts_;
};

}  // namespace platform::picture
