// Drawing helpers for the generated pixel art.
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace worldgen {
namespace {
// Clamping comes before the cast because converting a double outside 0..255 to uint8_t is
// undefined. The fraction is cut, not rounded: 127.9 gives 127.
uint8_t Clamp8(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); }
}  // namespace

// Above 1, f - 1 is the share of the way to white, capped at 1, so 2.0 or more gives white. A
// channel of 100 with f = 1.5 becomes 100 + 155 * 0.5 = 177.
Rgba Shade(Rgba c, double f) {
  Rgba out = c;
  if (f <= 1.0) {
    out.r = Clamp8(c.r * f);
    out.g = Clamp8(c.g * f);
    out.b = Clamp8(c.b * f);
  } else {
    const double t = std::min(1.0, f - 1.0);
    out.r = Clamp8(c.r + (255 - c.r) * t);
    out.g = Clamp8(c.g + (255 - c.g) * t);
    out.b = Clamp8(c.b + (255 - c.b) * t);
  }
  // Strong darkening would end in the keyed-out black, so opaque results with all three channels
  // under 8 are lifted to (8, 8, 8).
  if (out.a > 0 && out.r < 8 && out.g < 8 && out.b < 8) out.r = out.g = out.b = 8;
  return out;
}

// Unlike Shade this does not lift dark results, so a mix towards black still needs AvoidKeyBlack
// before it is saved.
Rgba Mix(Rgba a, Rgba b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return Rgba{Clamp8(a.r + (b.r - a.r) * t), Clamp8(a.g + (b.g - a.g) * t), Clamp8(a.b + (b.b - a.b) * t),
              Clamp8(a.a + (b.a - a.a) * t)};
}

// The arithmetic is unsigned and wraps, so equal inputs give equal numbers on every platform and
// the pictures are repeatable. Callers cut several values out of one result by shifting.
uint32_t HashMix(uint32_t seed, uint32_t x, uint32_t y) {
  uint32_t h = seed * 0x9E3779B1u ^ (x + 0x7F4A7C15u) * 0x85EBCA6Bu ^ (y + 0x165667B1u) * 0xC2B2AE35u;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

// px_ is sized from the clamped members, which works because w_ and h_ are declared before it.
Canvas::Canvas(int w, int h) : w_(std::max(1, w)), h_(std::max(1, h)), px_(static_cast<size_t>(w_) * h_) {}

Rgba Canvas::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
  return px_[static_cast<size_t>(y) * w_ + x];
}

void Canvas::Set(int x, int y, Rgba c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<size_t>(y) * w_ + x] = c;
}

// Alpha acts only as a switch: a half-transparent colour replaces the pixel and is not blended.
void Canvas::Plot(int x, int y, Rgba c) {
  if (c.a == 0) return;
  Set(x, y, c);
}

void Canvas::Fill(Rgba c) { std::fill(px_.begin(), px_.end(), c); }

void Canvas::FillRect(int x, int y, int w, int h, Rgba c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, c);
}

void Canvas::Rect(int x, int y, int w, int h, Rgba c) {
  if (w <= 0 || h <= 0) return;
  for (int i = x; i < x + w; ++i) {
    Set(i, y, c);
    Set(i, y + h - 1, c);
  }
  for (int j = y; j < y + h; ++j) {
    Set(x, j, c);
    Set(x + w - 1, j, c);
  }
}

// Bresenham's algorithm for all directions; err tells which axis has fallen behind. From (0, 0) to
// (3, 1) it sets (0, 0), (1, 0), (2, 1), (3, 1).
void Canvas::Line(int x0, int y0, int x1, int y1, Rgba c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Set(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Canvas::ThickLine(int x0, int y0, int x1, int y1, int r, Rgba c) {
  // At least one step, so a segment of zero length does not divide by zero.
  const int steps = std::max({std::abs(x1 - x0), std::abs(y1 - y0), 1});
  for (int s = 0; s <= steps; ++s) {
    const int x = x0 + (x1 - x0) * s / steps;
    const int y = y0 + (y1 - y0) * s / steps;
    FillCircle(x, y, r, c);
  }
}

void Canvas::FillCircle(int cx, int cy, int r, Rgba c) { FillEllipse(cx, cy, r, r, c); }

void Canvas::Circle(int cx, int cy, int r, Rgba c) {
  // 8r + 8 samples exceed the circumference of about 6.3r, so the outline has no gaps, and radius
  // 0 still sets its centre.
  for (int a = 0; a < 8 * r + 8; ++a) {
    const double t = a * 6.283185307179586 / (8 * r + 8);
    Set(cx + static_cast<int>(std::lround(r * std::cos(t))), cy + static_cast<int>(std::lround(r * std::sin(t))), c);
  }
}

void Canvas::FillEllipse(int cx, int cy, int rx, int ry, Rgba c) {
  if (rx < 0 || ry < 0) return;
  for (int j = -ry; j <= ry; ++j)
    for (int i = -rx; i <= rx; ++i) {
      // The extra half pixel rounds out the tips: radius 1 fills the whole 3 x 3 block. A zero
      // radius is handled apart and gives a one-pixel line.
      const double fx = rx == 0 ? 0.0 : static_cast<double>(i) / (rx + 0.5);
      const double fy = ry == 0 ? 0.0 : static_cast<double>(j) / (ry + 0.5);
      if (fx * fx + fy * fy <= 1.0) Set(cx + i, cy + j, c);
    }
}

void Canvas::Dither(int x, int y, int w, int h, Rgba a, Rgba b) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Set(i, j, ((i + j) & 1) ? a : b);
}

void Canvas::Speckle(int x, int y, int w, int h, Rgba c, int count, uint32_t seed) {
  if (w <= 0 || h <= 0) return;
  for (int k = 0; k < count; ++k) {
    // Two picks may hit the same pixel, so fewer than `count` pixels can change.
    const uint32_t v = HashMix(seed, static_cast<uint32_t>(k));
    Set(x + static_cast<int>(v % static_cast<uint32_t>(w)), y + static_cast<int>((v >> 16) % static_cast<uint32_t>(h)),
        c);
  }
}

void Canvas::Blit(const Canvas& src, int x, int y) {
  for (int j = 0; j < src.h_; ++j)
    for (int i = 0; i < src.w_; ++i) Plot(x + i, y + j, src.At(i, j));
}

void Canvas::Outline(Rgba c) {
  // Results go into a copy; written in place, fresh outline pixels would count as shape and the
  // outline would spread. Only the four direct neighbours count, so diagonal corners stay open.
  std::vector<Rgba> out = px_;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (At(x, y).a != 0) continue;
      if (At(x - 1, y).a || At(x + 1, y).a || At(x, y - 1).a || At(x, y + 1).a)
        out[static_cast<size_t>(y) * w_ + x] = c;
    }
  px_ = std::move(out);
}

void Canvas::Tint(Rgba tint) {
  for (Rgba& p : px_) {
    if (p.a == 0) continue;
    p.r = static_cast<uint8_t>(p.r * tint.r / 255);
    p.g = static_cast<uint8_t>(p.g * tint.g / 255);
    p.b = static_cast<uint8_t>(p.b * tint.b / 255);
  }
  // Multiplying can push dark pixels down to the keyed-out black.
  AvoidKeyBlack();
}

void Canvas::AvoidKeyBlack() {
  for (Rgba& p : px_)
    if (p.a != 0 && p.r < 8 && p.g < 8 && p.b < 8) p.r = p.g = p.b = 8;
}

}  // namespace worldgen
