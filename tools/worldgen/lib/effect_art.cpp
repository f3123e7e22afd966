// Effect frames: rings, sparks, clouds and bolts that grow and fade over their frames.
#include "effect_art.h"

#include <algorithm>
#include <cmath>

namespace worldgen {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Steps for the eight facings, clockwise from up, as y grows downwards: 0 is up, 2 right, 4 down,
// 6 left.
constexpr int kDx[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kDy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Each spark takes its angle (0 to 6.27 radians, about a full turn) and its distance (0 to 99
// percent of the radius) from different bits of one hash. The height is squashed to 0.7, and every
// spark is three pixels, two of them darker.
void Sparks(Canvas& c, int cx, int cy, int radius, int count, Rgba colour, uint32_t seed) {
  for (int k = 0; k < count; ++k) {
    const uint32_t h = HashMix(seed, static_cast<uint32_t>(k));
    const double a = (h % 628) / 100.0;
    const double r = radius * ((h >> 10) % 100) / 100.0;
    const int x = cx + static_cast<int>(r * std::cos(a)), y = cy + static_cast<int>(r * std::sin(a) * 0.7);
    c.Set(x, y, colour);
    c.Set(x + 1, y, Shade(colour, 0.8));
    c.Set(x, y + 1, Shade(colour, 0.8));
  }
}

// Thickness grows inwards from the given radii. A point is set every 2 degrees, so small rings are
// closed while large ones look dotted: at radius 78 the points are about 2.7 pixels apart.
void Ring(Canvas& c, int cx, int cy, int rx, int ry, int thickness, Rgba colour) {
  for (int t = 0; t < thickness; ++t)
    for (int a = 0; a < 360; a += 2) {
      const double r = a * kPi / 180;
      c.Set(cx + static_cast<int>(std::lround((rx - t) * std::cos(r))),
            cy + static_cast<int>(std::lround((ry - t) * std::sin(r))), colour);
    }
}

// Seven overlapping discs. For r = 16 their centres lie within 16 pixels sideways and 8 up or
// down, with radii of 8 to 16. `r` must not be negative: -1 would make a divisor zero.
void Cloud(Canvas& c, int cx, int cy, int r, Rgba colour, uint32_t seed) {
  for (int k = 0; k < 7; ++k) {
    const uint32_t h = HashMix(seed, static_cast<uint32_t>(k));
    c.FillCircle(cx + static_cast<int>(h % (2 * r + 1)) - r, cy + static_cast<int>((h >> 8) % (r + 1)) - r / 2,
                 r / 2 + static_cast<int>((h >> 16) % (r / 2 + 1)), Shade(colour, 0.85 + (k % 3) * 0.1));
  }
}

// Every knee is placed within 8 pixels of the fixed `x`, not of the previous knee, so the bolt
// zigzags without drifting away. Steps are 10 to 17 pixels and the last is cut to end exactly at
// `bottom`.
void Bolt(Canvas& c, int x, int top, int bottom, Rgba colour, uint32_t seed) {
  int px = x, py = top;
  while (py < bottom) {
    const uint32_t h = HashMix(seed, static_cast<uint32_t>(py));
    const int nx = x + static_cast<int>(h % 17) - 8, ny = std::min(bottom, py + 10 + static_cast<int>(h % 8));
    c.ThickLine(px, py, nx, ny, 1, colour);
    c.Line(px, py, nx, ny, Rgb(255, 255, 240));
    px = nx;
    py = ny;
  }
}

// Built row by row upwards from `y`: for h = 30 the base is 10 wide and the tip 1. Each row is
// shifted by -1 to 1 pixel, and the colour changes at each third.
void Flame(Canvas& c, int x, int y, int h, uint32_t seed) {
  for (int k = 0; k < h; ++k) {
    const int w = std::max(1, (h - k) / 3);
    const Rgba col = k < h / 3 ? Rgb(250, 90, 20) : (k < 2 * h / 3 ? Rgb(250, 170, 40) : Rgb(255, 240, 140));
    c.FillRect(x - w / 2 + static_cast<int>(HashMix(seed, static_cast<uint32_t>(k)) % 3) - 1, y - k, w, 1, col);
  }
}

// Frames count from 1: the first gives 0, the last 1. A single frame gives 1, which also avoids
// dividing by zero.
double Progress(int frame, int frames) { return frames > 1 ? static_cast<double>(frame - 1) / (frames - 1) : 1.0; }

}  // namespace

// DrawScreenEffect takes its timing from these counts, so changing one changes the speed of that
// drawing. An unknown kind has 0 frames.
int ScreenEffectFrames(int kind) {
  static constexpr int kFrames[10] = {8, 6, 4, 8, 7, 8, 8, 8, 6, 7};
  return kind >= 1 && kind <= 10 ? kFrames[kind - 1] : 0;
}

Canvas DrawScreenEffect(int kind, int frame) {
  const double t = Progress(frame, ScreenEffectFrames(kind));
  // The seed holds kind and frame, so the noise flickers from frame to frame yet is identical in
  // every run.
  const uint32_t seed = static_cast<uint32_t>(kind * 100 + frame);
  Canvas c;
  switch (kind) {
    case 1: {  // level gain: golden column rising around the hero
      c = Canvas(80, 130);
      // Over the frames the ring centres rise from 120, 102 and 84 to 30, 12 and -6; the part
      // above the canvas is clipped by Set.
      for (int k = 0; k < 3; ++k)
        Ring(c, 40, 120 - static_cast<int>(t * 90) - k * 18, 26 - k * 4, 8, 2, Rgb(250, 220 - k * 30, 80));
      Sparks(c, 40, 70, 40, 30, Rgb(255, 250, 180), seed);
      break;
    }
    case 2: {  // closing flash of a spell
      c = Canvas(104, 80);
      // Grows from 14 x 8 to 48 x 32, which still fits the 104 x 80 canvas around its centre.
      Ring(c, 52, 40, 14 + static_cast<int>(t * 34), 8 + static_cast<int>(t * 24), 3, Rgb(240, 240, 255));
      break;
    }
    case 3: {  // paralysis sparks
      c = Canvas(168, 128);
      for (int k = 0; k < 3; ++k) Bolt(c, 70 + k * 14, 40 + k * 6, 96, Rgb(250, 250, 120), seed + k);
      break;
    }
    case 4: {  // fire burst
      c = Canvas(168, 128);
      // The term with fabs is 0 at both ends and largest in the middle, so the flames swell and
      // sink again: with 8 frames the shortest goes from 10 up to 44 and back to 10.
      for (int k = 0; k < 6; ++k)
        Flame(c, 60 + k * 10, 100, 10 + static_cast<int>((1 - std::fabs(t - 0.5) * 2) * 40) + k % 3 * 5, seed + k);
      break;
    }
    case 5: {  // poison cloud
      c = Canvas(208, 136);
      Cloud(c, 104, 96, 16 + static_cast<int>(t * 18), Rgb(90, 200, 80), seed);
      break;
    }
    case 6: {  // ice shards
      c = Canvas(198, 160);
      for (int k = 0; k < 7; ++k) {
        const int x = 70 + k * 9;
        // The feet stay at 150 while the tips climb 60 pixels; k % 3 staggers the heights and k %
        // 2 alternates the lean.
        const int top = 150 - static_cast<int>(t * 60) - (k % 3) * 12;
        c.ThickLine(x, 150, x + (k % 2 ? 4 : -4), top, 2, Rgb(170, 220, 250));
        c.Line(x, 150, x + (k % 2 ? 4 : -4), top, Rgb(240, 250, 255));
      }
      break;
    }
    case 7: {  // dark orb
      c = Canvas(218, 170);
      // The dark disc comes first, so the bright core and the sparks stay visible on top.
      c.FillCircle(109, 120, 10 + static_cast<int>(t * 22), Rgb(90, 30, 120));
      c.FillCircle(109, 120, 5 + static_cast<int>(t * 12), Rgb(180, 90, 220));
      Sparks(c, 109, 120, 40, 20, Rgb(220, 160, 250), seed);
      break;
    }
    case 8: {  // shape change smoke
      c = Canvas(128, 120);
      Cloud(c, 64, 70, 14 + static_cast<int>(t * 16), Rgb(200, 200, 210), seed);
      // Another seed than the cloud's, so the sparks do not repeat its hash values.
      Sparks(c, 64, 60, 44, 20, Rgb(250, 240, 160), seed + 1);
      break;
    }
    case 9: {  // whirling wind
      c = Canvas(224, 150);
      // Each ring sits 14 pixels higher and is 6 wider than the one below, which gives the funnel
      // shape.
      for (int k = 0; k < 4; ++k)
        Ring(c, 112, 128 - k * 14, 10 + k * 6 + static_cast<int>(t * 10), 4 + k * 2, 1, Rgb(210, 220, 230));
      break;
    }
    case 10: {  // teleport sparkle
      c = Canvas(64, 120);
      // The sparks climb from y = 90 to 60 while the ring on the ground stays.
      Sparks(c, 32, 60 + static_cast<int>((1 - t) * 30), 30, 40, Rgb(180, 230, 255), seed);
      Ring(c, 32, 106, 20, 6, 2, Rgb(160, 220, 255));
      break;
    }
    // An unknown kind still yields a valid picture, one transparent pixel.
    default: c = Canvas(1, 1); break;
  }
  c.AvoidKeyBlack();
  return c;
}

// The first two numbers must agree with DrawSpellEffect: 48 is 8 facings of 6 steps, and the 10
// and 12 of kinds 5, 8 and 13 are repeated there in the Progress calls. Built on first use and
// kept, so the reference stays valid.
const std::vector<SpellEffectSet>& SpellEffectSets() {
  static const std::vector<SpellEffectSet> sets = {
      {2, 48, ".tga", true}, {3, 48, ".tga", true}, {4, 32, ".tga", true},  {5, 10, ".tga", true},
      {7, 6, ".tga", true},  {8, 10, ".tga", true}, {9, 6, ".bmp", true},   {10, 3, ".tga", false},
      {11, 8, ".tga", true}, {12, 8, ".bmp", true}, {13, 12, ".tga", true}, {15, 12, ".tga", true},
  };
  return sets;
}

Canvas DrawSpellEffect(int kind, int frame) {
  const uint32_t seed = static_cast<uint32_t>(kind * 1000 + frame);
  Canvas c;
  switch (kind) {
    case 2:
    case 3: {  // sword arcs following the swing: frame = step + 6 * facing
      // Frame 14 gives facing 13 / 6 = 2 (right) and step 13 % 6 = 1. The clamp keeps the index
      // inside kDx and kDy for larger frame numbers.
      const int dir = std::clamp((frame - 1) / 6, 0, 7);
      const int step = (frame - 1) % 6;
      c = Canvas(96, 96);
      const double ux = kDx[dir], uy = kDy[dir] * 0.7;
      // Kind 2 flies outwards from 10 to 50 over the six steps, kind 3 only from 6 to 21.
      const double reach = kind == 2 ? 10 + step * 8 : 6 + step * 3;
      const Rgba col = kind == 2 ? Rgb(150, 220, 255) : Rgb(250, 140, 40);
      // Seven discs 0.22 radians apart form an arc around the facing, the middle one brighter.
      for (int k = -3; k <= 3; ++k) {
        const double a = std::atan2(uy, ux) + k * 0.22;
        const int x = 48 + static_cast<int>(std::cos(a) * (reach + 14));
        const int y = 48 + static_cast<int>(std::sin(a) * (reach + 14));
        c.FillCircle(x, y, kind == 2 ? 3 : 4, k == 0 ? Shade(col, 1.4) : col);
      }
      if (kind == 3)
        Sparks(c, 48 + static_cast<int>(ux * reach), 48 + static_cast<int>(uy * reach), 20, 14, Rgb(255, 220, 80),
               seed);
      break;
    }
    case 4: {  // shock ring around the hero
      // Frames 1 to 4 give k = 1, 2, 3, 0, so the ring widens to 78 at frame 3 and starts again at
      // 30 with every fourth frame.
      const int k = frame % 4;
      c = Canvas(192, 128);
      Ring(c, 96, 64, 30 + k * 16, 20 + k * 11, 3, Rgb(250, 230, 120));
      Sparks(c, 96, 64, 40 + k * 16, 24, Rgb(255, 255, 200), seed);
      break;
    }
    case 5: {  // refining: green wisps gathering into a bottle
      c = Canvas(96, 96);
      const double t = Progress(frame, 10);
      Sparks(c, 48, 60 - static_cast<int>(t * 20), 30 - static_cast<int>(t * 20), 24, Rgb(120, 250, 140), seed);
      // With 10 frames the bottle appears from frame 7 on (6 / 9 = 0.67), when the wisps have
      // nearly gathered.
      if (t > 0.6) {
        c.FillRect(44, 40, 8, 10, Rgb(220, 60, 60));
        c.FillRect(46, 36, 4, 4, Rgb(220, 220, 230));
      }
      break;
    }
    case 7: {  // shield bubble
      c = Canvas(96, 112);
      // The radii grow by 3 per frame and reach their caps of 34 and 46 at frame 6, which keeps
      // the bubble inside the canvas.
      const int r = 18 + frame * 3;
      Ring(c, 48, 56, std::min(r, 34), std::min(r + 10, 46), 2, Rgb(140, 200, 255));
      Sparks(c, 48, 56, 34, 10, Rgb(220, 240, 255), seed);
      break;
    }
    case 8: {  // healing: green crosses rising
      c = Canvas(96, 112);
      const double t = Progress(frame, 10);
      for (int k = 0; k < 4; ++k) {
        // (x, y) is the centre of a cross; the two bars of 3 x 9 and 9 x 3 overlap there. Odd
        // crosses run 12 pixels higher.
        const int x = 24 + k * 16, y = 96 - static_cast<int>(t * 60) - (k % 2) * 12;
        c.FillRect(x - 1, y - 4, 3, 9, Rgb(90, 240, 110));
        c.FillRect(x - 4, y - 1, 9, 3, Rgb(90, 240, 110));
      }
      break;
    }
    case 9: {
      c = Canvas(64, 64);
      Sparks(c, 32, 32, 28, 20, Rgb(250, 250, 200), seed);
      break;
    }
    case 10: {  // snow flakes 1..3
      // The canvas grows with the flake: 7, 9 and 11 pixels square for frames 1 to 3. The odd size
      // gives the arms a true middle pixel.
      const int r = 2 + frame;
      c = Canvas(2 * r + 1, 2 * r + 1);
      c.Line(0, r, 2 * r, r, Rgb(240, 250, 255));
      c.Line(r, 0, r, 2 * r, Rgb(240, 250, 255));
      c.Line(1, 1, 2 * r - 1, 2 * r - 1, Rgb(210, 230, 255));
      c.Line(2 * r - 1, 1, 1, 2 * r - 1, Rgb(210, 230, 255));
      break;
    }
    case 11: {  // lightning: a charge over the hero, then the bolt on the target cell
      // SpellEffectOffset switches at the same frame because the two canvases differ in size;
      // change both together.
      if (frame <= 2) {
        c = Canvas(64, 64);
        c.FillCircle(32, 32, 6 + frame * 3, Rgb(250, 250, 150));
        Sparks(c, 32, 32, 26, 16, Rgb(255, 255, 220), seed);
      } else {
        c = Canvas(48, 160);
        Bolt(c, 24, 0, 150, Rgb(250, 250, 120), seed);
        // The glow on the ground shrinks from 9 to 4 pixels between frames 3 and 8.
        c.FillEllipse(24, 150, 12 - frame, 5, Rgb(255, 255, 200));
      }
      break;
    }
    case 12: {  // rolling boulder
      c = Canvas(48, 48);
      c.FillCircle(24, 28, 14, Rgb(130, 110, 90));
      // The second spot sits a quarter turn from the first. At 0.8 radians per frame eight frames
      // make 6.4, close to a full turn, so the roll repeats almost seamlessly.
      const double a = frame * 0.8;
      c.FillCircle(24 + static_cast<int>(7 * std::cos(a)), 28 + static_cast<int>(7 * std::sin(a)), 4, Rgb(96, 80, 66));
      c.FillCircle(24 - static_cast<int>(6 * std::sin(a)), 28 + static_cast<int>(6 * std::cos(a)), 3,
                   Rgb(160, 140, 118));
      break;
    }
    case 13: {  // whirlwind over 3 x 3 cells
      c = Canvas(160, 140);
      const double t = Progress(frame, 12);
      // Rings widen upwards from 22 to 67, sway by up to 4 pixels out of step with each other, and
      // darken to 0.7 by the last frame.
      for (int k = 0; k < 6; ++k)
        Ring(c, 80 + static_cast<int>(std::sin(frame + k) * 4), 120 - k * 16, 22 + k * 9, 8 + k * 3, 2,
             Shade(Rgb(200, 230, 240), 1.0 - 0.3 * t));
      break;
    }
    case 15: {  // ring of fire around the hero
      c = Canvas(264, 184);
      const int n = 16;
      for (int k = 0; k < n; ++k) {
        // The flames stand 0.39 radians apart and the circle turns 0.2 per frame, about half a
        // gap. Their heights cycle between 18 and 34.
        const double a = k * 2 * kPi / n + frame * 0.2;
        Flame(c, 132 + static_cast<int>(std::cos(a) * 110), 96 + static_cast<int>(std::sin(a) * 72),
              18 + (frame + k) % 5 * 4, seed + k);
      }
      break;
    }
    default: c = Canvas(1, 1); break;
  }
  c.AvoidKeyBlack();
  return c;
}

// The subtracted canvas point (48, 48 for kinds 2 and 3) is the one DrawSpellEffect draws around,
// so resizing or shifting a picture there means changing its line here. Kind 2 comes to (-72,
// -72).
Offset SpellEffectOffset(int kind, int frame) {
  // Anchors: (384, 256) for the hero-bound sets 2, 3, 4, 7, 8; the effect's cell for 5, 12, 13;
  // (336, 224) for 15; set 11 starts at (336, 160) and then falls on its cell.
  switch (kind) {
    case 2:
    case 3: return {360 - 48 - 384, 232 - 48 - 256};
    case 4: return {360 - 96 - 384, 240 - 64 - 256};
    case 5: return {24 - 48, 16 - 70};
    case 7:
    case 8: return {360 - 48 - 384, 226 - 56 - 256};
    case 9: return {24 - 32, 16 - 48};
    // From frame 3 on, 150 is the foot of the bolt in its canvas, so the strike lands at y = 16 of
    // the cell.
    case 11: return frame <= 2 ? Offset{24 - 32, 10 - 32} : Offset{0, 16 - 150};
    case 12: return {0, 16 - 30};
    case 13: return {24 - 80, 16 - 120};
    case 15: return {360 - 132 - 336, 240 - 96 - 224};
    default: return {0, 0};
  }
}

// Every kind other than 1 and 2 gets the wisps.
Canvas DrawDeathEffect(int kind, int frame) {
  Canvas c(108, 128);
  const double t = Progress(frame, kDeathEffectFrames);
  const uint32_t seed = static_cast<uint32_t>(kind * 50 + frame);
  if (kind == 1) {  // blood splash
    for (int k = 0; k < 10; ++k) {
      const uint32_t h = HashMix(seed, static_cast<uint32_t>(k));
      const double a = (h % 628) / 100.0;
      // Drops move out by 30 pixels plus 0 to 7. As the seed changes with the frame, they scatter
      // anew each time instead of following fixed paths.
      const int r = static_cast<int>(t * 30) + static_cast<int>(h % 8);
      c.FillCircle(54 + static_cast<int>(std::cos(a) * r),
                   90 + static_cast<int>(std::sin(a) * r * 0.6) - static_cast<int>((1 - t) * 10),
                   2 + static_cast<int>(h % 3), Rgb(190, 20, 24));
    }
  } else if (kind == 2) {  // green ooze
    Cloud(c, 54, 100 - static_cast<int>(t * 20), 10 + static_cast<int>(t * 12), Rgb(110, 200, 60), seed);
  } else {  // ghostly wisps rising
    for (int k = 0; k < 4; ++k) {
      // The wisps rise 90 pixels, each 10 lower than its left neighbour; the second, darker disc 5
      // pixels below forms the tail.
      const int y = 106 - static_cast<int>(t * 90) + k * 10;
      c.FillCircle(40 + k * 9, y, 5 - k % 2, Rgb(200, 210, 255));
      c.FillCircle(40 + k * 9, y + 5, 3, Rgb(150, 160, 220));
    }
  }
  c.AvoidKeyBlack();
  return c;
}

}  // namespace worldgen
