#pragma once
// A small RGBA picture with the drawing helpers the generated pixel art uses. Pixels outside
// the canvas are ignored by every helper. Transparent pixels are (0, 0, 0, 0): the game turns
// pure black transparent, so drawn "black" should be a near-black such as (12, 12, 16).
#include <cstdint>
#include <vector>

namespace worldgen {

struct Rgba {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Rgba&) const = default;
};

// Opaque colour.
constexpr Rgba Rgb(int r, int g, int b) {
  return Rgba{static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
}

// The colour scaled towards black (f < 1) or white (f > 1), alpha kept; never pure black.
Rgba Shade(Rgba c, double f);
// Linear mix of two colours, t in 0..1.
Rgba Mix(Rgba a, Rgba b, double t);

class Canvas {
 public:
  Canvas() = default;
  // A canvas of w x h transparent pixels (sizes below 1 become 1).
  Canvas(int w, int h);

  // Size in pixels, at least 1 x 1.
  int Width() const { return w_; }
  int Height() const { return h_; }
  // Pixel at (x, y); transparent outside.
  Rgba At(int x, int y) const;
  // Replaces the pixel, transparent or not.
  void Set(int x, int y, Rgba c);
  // Draws over the pixel unless `c` is transparent (alpha 0).
  void Plot(int x, int y, Rgba c);

  // Every pixel becomes `c`.
  void Fill(Rgba c);
  // A filled rectangle with its top-left at (x, y).
  void FillRect(int x, int y, int w, int h, Rgba c);
  // A one-pixel rectangle outline.
  void Rect(int x, int y, int w, int h, Rgba c);
  // A one-pixel line, both ends included.
  void Line(int x0, int y0, int x1, int y1, Rgba c);
  // Thick line: a filled disc of radius `r` along the segment.
  void ThickLine(int x0, int y0, int x1, int y1, int r, Rgba c);
  // A filled disc of radius `r`.
  void FillCircle(int cx, int cy, int r, Rgba c);
  // A one-pixel circle of radius `r`.
  void Circle(int cx, int cy, int r, Rgba c);
  // Axis-aligned filled ellipse with radii rx, ry.
  void FillEllipse(int cx, int cy, int rx, int ry, Rgba c);
  // Checkerboard of two colours over a rectangle (dither).
  void Dither(int x, int y, int w, int h, Rgba a, Rgba b);
  // Sprinkles `count` pixels of `c` at positions picked from `seed` within the rectangle.
  void Speckle(int x, int y, int w, int h, Rgba c, int count, uint32_t seed);
  // Copies `src` with its top-left at (x, y), skipping transparent pixels.
  void Blit(const Canvas& src, int x, int y);
  // A one-pixel dark outline around every opaque shape, drawn on transparent neighbours.
  void Outline(Rgba c);
  // Multiplies every opaque pixel's colour by `tint` / 255 per channel.
  void Tint(Rgba tint);
  // Every opaque pixel that is pure black becomes near-black, so it is not keyed out.
  void AvoidKeyBlack();

  // All pixels, row by row from the top-left.
  const std::vector<Rgba>& Pixels() const { return px_; }

 private:
  int w_ = 1, h_ = 1;
  std::vector<Rgba> px_ = std::vector<Rgba>(1);
};

// Deterministic pseudo-random number from a seed and a position, 0..2^32-1.
uint32_t HashMix(uint32_t seed, uint32_t x, uint32_t y = 0);

}  // namespace worldgen
