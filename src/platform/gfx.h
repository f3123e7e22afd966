#pragma once
// The drawing service: textures (sprites with a transparent black), opaque image surfaces
// (copied, never blended), filled rectangles, lines and text with the CJK font.
//
// Frame flow: the game draws its 720 x 448 screen into its own surface (SetTarget(screen));
// the toolkit then draws every form into the window (SetTarget(kWindow)), placing that surface
// unscaled at its panel, and Present() shows the window. Scaling to the real window happens
// only inside Present(), so every surface keeps its exact pixel size.
//
// Handles are small integers; 0 means "none" and is what every failed creation returns.
// Nothing here throws.
#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A texture: decoded image with alpha, drawn as sprites.
enum class TextureId : uint32_t { None = 0 };
// An image surface or a render target: opaque pixels of a fixed size.
enum class SurfaceId : uint32_t { None = 0 };
// The window's own back buffer (the logical screen, e.g. 800 x 600) as a target.
inline constexpr SurfaceId kWindow = SurfaceId::None;

// A colour; channels 0..255. Alpha 255 is opaque.
struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  friend bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color kWhite{255, 255, 255, 255};
inline constexpr Color kBlack{0, 0, 0, 255};

// A rectangle by its edges: left/top inclusive, right/bottom exclusive (width = right - left).
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  bool Empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};
// Rectangle from a corner and a size.
inline Rect RectXYWH(int x, int y, int w, int h) { return Rect{x, y, x + w, y + h}; }
// The part two rectangles share (empty when they do not meet).
inline Rect Intersect(Rect a, Rect b) {
  return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}

struct Point {
  int x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Visits the points of the line from (x1, y1) to (x2, y2) in order, both ends included
// (Bresenham), as visit(x, y); every backend draws its lines along these points.
template <typename Visit>
void ForEachLinePoint(int x1, int y1, int x2, int y2, Visit visit) {
  const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy, x = x1, y = y1;
  for (int guard = 0; guard < 100000; ++guard) {
    visit(x, y);
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

struct Size {
  int width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

// Decoded pixels, row by row from the top-left corner; pixels.size() == width * height.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;
  // Pixel at (x, y); a transparent black outside the image.
  Color At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color{0, 0, 0, 0};
    return pixels[static_cast<size_t>(y) * width + x];
  }
};

// How a decoded texture treats black: the game's sprites make pure black (0,0,0) transparent;
// pictures shown by the toolkit keep it.
enum class Keying : uint8_t { BlackTransparent, Opaque };

// One sprite draw: a texture (or a source rectangle of it) with its top-left corner at (x, y)
// of the current target, scaled, alpha-blended and modulated by `colour` (each channel
// multiplied by colour/255; white opaque leaves the image unchanged). Only pixels whose
// resulting alpha is above 0 are drawn.
struct Sprite {
  TextureId texture = TextureId::None;
  std::optional<Rect> source;  // whole texture when empty; clipped to the texture
  float x = 0, y = 0;
  float scale_x = 1, scale_y = 1;
  Color colour = kWhite;
};

class Gfx {
 public:
  virtual ~Gfx() = default;

  // --- textures ------------------------------------------------------------------------
  // Decodes an encoded image (BMP, TGA, PNG; recognised by content, not by name) into a
  // texture at its own size, unfiltered. None when the bytes cannot be decoded or creation fails.
  virtual TextureId LoadTexture(std::string_view encoded, Keying keying = Keying::BlackTransparent) = 0;
  // Same, from a file. None when it cannot be read or decoded.
  virtual TextureId LoadTextureFile(const std::filesystem::path& file, Keying keying = Keying::BlackTransparent);
  // Texture from raw pixels (alpha kept as given). None for an empty image.
  virtual TextureId CreateTexture(const Image& pixels) = 0;
  // Size of a texture; {0, 0} for None or an unknown id.
  virtual Size TextureSize(TextureId texture) const = 0;
  // Frees a texture; unknown ids and None are ignored. The id is never handed out again.
  virtual void ReleaseTexture(TextureId texture) = 0;

  // --- image surfaces and render targets -------------------------------------------------
  // An opaque off-screen surface of w x h pixels, filled black; usable as a draw target.
  // None when w or h is not positive or creation fails.
  virtual SurfaceId CreateSurface(int w, int h) = 0;
  // Decodes an image into an existing surface, scaled to the surface's size (no transparent
  // colour). False (surface unchanged) when the bytes cannot be decoded or the id is unknown.
  virtual bool LoadSurface(SurfaceId surface, std::string_view encoded) = 0;
  // Size of a surface; kWindow gives the logical window size; {0, 0} for an unknown id.
  virtual Size SurfaceSize(SurfaceId surface) const = 0;
  // Frees a surface (kWindow and unknown ids are ignored). If it was the target, the target
  // becomes kWindow.
  virtual void ReleaseSurface(SurfaceId surface) = 0;
  // Copies `source_rect` of `source` unscaled and unblended to (x, y) of `dest` (kWindow is
  // the window's back buffer). Both rectangles are clipped to their surfaces.
  virtual void CopyRect(SurfaceId source, Rect source_rect, SurfaceId dest, int x, int y) = 0;
  // Draws `source_rect` of a surface scaled into `dest_rect` of the current target, unblended.
  virtual void StretchSurface(SurfaceId source, Rect source_rect, Rect dest_rect) = 0;

  // --- drawing into the current target ---------------------------------------------------
  // Chooses where the following draws go; an unknown id selects kWindow.
  virtual void SetTarget(SurfaceId target) = 0;
  virtual SurfaceId Target() const = 0;
  // Limits the following draws to `clip` of the current target (nullopt: whole target).
  // Reset by SetTarget.
  virtual void SetClip(std::optional<Rect> clip) = 0;
  // Fills the whole current target (ignoring the clip) with an opaque colour.
  virtual void Clear(Color colour) = 0;
  virtual void DrawSprite(const Sprite& sprite) = 0;
  // Fills a rectangle, blended by the colour's alpha.
  virtual void FillRect(Rect rect, Color colour) = 0;
  // A straight line from (x1, y1) to (x2, y2), both ends included, `width` pixels thick.
  virtual void DrawLine(int x1, int y1, int x2, int y2, Color colour, int width = 1) = 0;

  // --- text (UTF-8, the game font: 12 px CJK face) -----------------------------------------
  // Width and height in pixels of a one-line text; {0, LineHeight()} for an empty text.
  virtual Size MeasureText(std::string_view utf8) = 0;
  // Height of one line of text in pixels (13 for the game font: 12 px glyphs, 1 px leading).
  virtual int LineHeight() = 0;
  // Draws one line with its top-left corner at (x, y), both rounded to whole pixels; no wrapping.
  virtual void DrawText(std::string_view utf8, float x, float y, Color colour) = 0;

  // --- frames ------------------------------------------------------------------------------
  // Starts a frame: the target becomes kWindow, the clip is reset.
  virtual void BeginFrame() = 0;
  // Shows the window's back buffer, scaled to the real window (integer scale where it fits).
  virtual void Present() = 0;

  // --- read back ---------------------------------------------------------------------------
  // Pixels of a surface or of the window's back buffer (as drawn since the last Present;
  // alpha 255). False for an unknown id.
  virtual bool ReadPixels(SurfaceId surface, Image& out) = 0;

  // Frees every texture and surface; ids handed out before are never reused.
  virtual void ReleaseAll() = 0;
};

}  // namespace platform
