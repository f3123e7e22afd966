/*
 * Carries out the drawing services without a screen: calls go into an in-memory log and, while
 * painting is on, are also painted in software onto plain images. Textures and surfaces live in
 * two maps, keyed by ids from one shared counter, beside a window image. SetTarget picks the image
 * that later drawing goes to, and SetClip limits it. Drawing methods fill in a GfxCall, pass it to
 * Record, then ask TargetImage for pixels and stop if there are none. BeginFrame returns to the
 * window, and Present keeps a copy of its picture.
 */
#include "platform/gfx_null.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx_image.h"
#include "platform/paths.h"

namespace platform {
namespace {

// The log keeps at most this many calls; older ones are dropped in halves, so a long
// headless run does not grow without bound.
constexpr size_t kMaxCalls = 100000;

Image BlankImage(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.pixels.assign(static_cast<size_t>(w) * h, kBlack);
  return img;
}

// Width of one character in the box approximation of text.
int CharWidth(uint32_t first_byte) { return first_byte < 0x80 ? 6 : 12; }

}  // namespace

NullGfx::NullGfx(int width, int height) : width_(width), height_(height) { window_ = BlankImage(width_, height_); }

NullGfx::~NullGfx() = default;

// Stamps the call with the current target, so methods that change the target do so before
// recording. At 100000 entries the oldest 50000 are dropped first, which shifts the rest: an index
// into the log does not stay valid over a long run.
void NullGfx::Record(GfxCall call) {
  if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
  call.target = target_;
  calls_.push_back(std::move(call));
}

std::vector<std::string> NullGfx::TextsDrawn() const {
  std::vector<std::string> out;
  for (const GfxCall& c : calls_)
    if (c.op == GfxOp::Text) out.push_back(c.text);
  return out;
}

// ---- textures ------------------------------------------------------------------------------

TextureId NullGfx::AddTexture(Image image) {
  if (image.width <= 0 || image.height <= 0) return TextureId::None;
  if (texture_limit_ >= 0 && LiveTextures() >= texture_limit_) return TextureId::None;
  // The counter also numbers surfaces and is not turned back by ReleaseTexture or ReleaseAll, so a
  // stale id finds nothing instead of a newer picture.
  const uint32_t id = next_id_++;
  textures_.emplace(id, std::move(image));
  return TextureId{id};
}

TextureId NullGfx::LoadTexture(std::string_view encoded, Keying keying) {
  Image img;
  TextureId id = TextureId::None;
  if (DecodeImage(encoded, img)) {
    if (keying == Keying::BlackTransparent) KeyOutBlack(img);
    id = AddTexture(std::move(img));
  }
  GfxCall call;
  call.op = GfxOp::LoadTexture;
  call.texture = id;
  Record(std::move(call));
  return id;
}

TextureId NullGfx::LoadTextureFile(const std::filesystem::path& file, Keying keying) {
  std::string bytes;
  // An unreadable file returns before LoadTexture, so it leaves no log entry, whereas bytes that
  // fail to decode are logged with None.
  if (!ReadWholeFile(file, bytes)) return TextureId::None;
  return LoadTexture(bytes, keying);
}

TextureId NullGfx::CreateTexture(const Image& pixels) {
  // The pixel count must match the sides, since DrawSprite indexes by them. Negative sides count
  // as 0 here, so an empty image with such sides passes and is turned away by AddTexture instead.
  if (pixels.pixels.size() != static_cast<size_t>(std::max(0, pixels.width)) * std::max(0, pixels.height))
    return TextureId::None;
  TextureId id = AddTexture(pixels);
  GfxCall call;
  call.op = GfxOp::CreateTexture;
  call.texture = id;
  Record(std::move(call));
  return id;
}

Size NullGfx::TextureSize(TextureId texture) const {
  auto it = textures_.find(static_cast<uint32_t>(texture));
  return it == textures_.end() ? Size{} : Size{it->second.width, it->second.height};
}

void NullGfx::ReleaseTexture(TextureId texture) {
  textures_.erase(static_cast<uint32_t>(texture));
  GfxCall call;
  call.op = GfxOp::ReleaseTexture;
  call.texture = texture;
  Record(std::move(call));
}

// ---- surfaces ------------------------------------------------------------------------------

Image* NullGfx::SurfaceImage(SurfaceId id) {
  if (id == kWindow) return &window_;
  auto it = surfaces_.find(static_cast<uint32_t>(id));
  return it == surfaces_.end() ? nullptr : &it->second;
}

// Nothing to paint into while painting is off: every drawing call stops after recording.
Image* NullGfx::TargetImage() { return paint_ ? SurfaceImage(target_) : nullptr; }

SurfaceId NullGfx::CreateSurface(int w, int h) {
  SurfaceId id = SurfaceId::None;
  if (w > 0 && h > 0 && w <= 16384 && h <= 16384) {
    id = SurfaceId{next_id_++};
    surfaces_.emplace(static_cast<uint32_t>(id), BlankImage(w, h));
  }
  GfxCall call;
  call.op = GfxOp::CreateSurface;
  call.surface = id;
  call.rect = Rect{0, 0, w, h};
  Record(std::move(call));
  return id;
}

bool NullGfx::LoadSurface(SurfaceId surface, std::string_view encoded) {
  // The window cannot be loaded into: the null makes ok false and skips the decode. Surfaces are
  // loaded even with painting off, as this asks SurfaceImage and not TargetImage.
  Image* dst = surface == kWindow ? nullptr : SurfaceImage(surface);
  Image img;
  const bool ok = dst && DecodeImage(encoded, img);
  if (ok) {
    img = ScaleNearest(img, dst->width, dst->height);
    for (Color& c : img.pixels) c.a = 255;
    *dst = std::move(img);
  }
  GfxCall call;
  call.op = GfxOp::LoadSurface;
  call.surface = surface;
  Record(std::move(call));
  return ok;
}

Size NullGfx::SurfaceSize(SurfaceId surface) const {
  if (surface == kWindow) return Size{width_, height_};
  auto it = surfaces_.find(static_cast<uint32_t>(surface));
  return it == surfaces_.end() ? Size{} : Size{it->second.width, it->second.height};
}

void NullGfx::ReleaseSurface(SurfaceId surface) {
  if (surface == kWindow) return;
  surfaces_.erase(static_cast<uint32_t>(surface));
  // Without this reset TargetImage would find no image for the erased id, and later drawing would
  // paint nothing. The clip was set for that surface, so it goes too.
  if (target_ == surface) {
    target_ = kWindow;
    clip_.reset();
  }
  GfxCall call;
  call.op = GfxOp::ReleaseSurface;
  call.surface = surface;
  Record(std::move(call));
}

// Works between two named surfaces whatever the current target, and ignores the clip, since pixels
// are written directly rather than through Put.
void NullGfx::CopyRect(SurfaceId source, Rect source_rect, SurfaceId dest, int x, int y) {
  GfxCall call;
  call.op = GfxOp::CopyRect;
  call.surface = source;
  call.dest = dest;
  call.rect = source_rect;
  call.x = static_cast<float>(x);
  call.y = static_cast<float>(y);
  Record(std::move(call));
  Image* src = SurfaceImage(source);
  Image* dst = paint_ ? SurfaceImage(dest) : nullptr;
  if (!src || !dst) return;
  // Clip the source to its surface, shifting the destination point along.
  Rect r = Intersect(source_rect, Rect{0, 0, src->width, src->height});
  // A source rect starting at -3 is cut to start at 0, so x grows by 3 and the remaining pixels
  // land where they would have without the cut.
  x += r.left - source_rect.left;
  y += r.top - source_rect.top;
  if (r.Empty()) return;
  const Image copy = (src == dst) ? *src : Image{};  // overlapping copies read the old pixels
  const Image& from = (src == dst) ? copy : *src;
  for (int sy = r.top; sy < r.bottom; ++sy) {
    const int dy = y + sy - r.top;
    if (dy < 0 || dy >= dst->height) continue;
    for (int sx = r.left; sx < r.right; ++sx) {
      const int dx = x + sx - r.left;
      if (dx < 0 || dx >= dst->width) continue;
      Color c = from.pixels[static_cast<size_t>(sy) * from.width + sx];
      c.a = 255;
      dst->pixels[static_cast<size_t>(dy) * dst->width + dx] = c;
    }
  }
}

// Draws onto the current target, with Put applying the clip. A surface is not stretched onto
// itself, as the loop would read pixels it had already overwritten.
void NullGfx::StretchSurface(SurfaceId source, Rect source_rect, Rect dest_rect) {
  GfxCall call;
  call.op = GfxOp::StretchSurface;
  call.surface = source;
  call.rect = source_rect;
  call.x = static_cast<float>(dest_rect.left);
  call.y = static_cast<float>(dest_rect.top);
  Record(std::move(call));
  Image* src = SurfaceImage(source);
  Image* dst = TargetImage();
  if (!src || !dst || src == dst || source_rect.Empty() || dest_rect.Empty()) return;
  for (int dy = dest_rect.top; dy < dest_rect.bottom; ++dy) {
    const int sy = source_rect.top + static_cast<int>(static_cast<long long>(dy - dest_rect.top) *
                                                      source_rect.Height() / dest_rect.Height());
    for (int dx = dest_rect.left; dx < dest_rect.right; ++dx) {
      const int sx = source_rect.left + static_cast<int>(static_cast<long long>(dx - dest_rect.left) *
                                                         source_rect.Width() / dest_rect.Width());
      Color c = src->At(sx, sy);
      c.a = 255;
      Put(*dst, dx, dy, c);
    }
  }
}

// ---- drawing -------------------------------------------------------------------------------

void NullGfx::SetTarget(SurfaceId target) {
  // An id with no surface falls back to the window, and the log then shows the window. The old
  // clip is dropped, so a clip must be set after the target.
  target_ = SurfaceImage(target) ? target : kWindow;
  clip_.reset();
  GfxCall call;
  call.op = GfxOp::SetTarget;
  call.surface = target_;
  Record(std::move(call));
}

// Not logged. The clip lasts until it is replaced or until SetTarget, BeginFrame, ReleaseAll or
// the release of the targeted surface clears it.
void NullGfx::SetClip(std::optional<Rect> clip) { clip_ = clip; }

// Writes one pixel, honouring the target's bounds and the clip.
void NullGfx::Put(Image& dst, int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= dst.width || y >= dst.height) return;
  if (clip_ && !clip_->Contains(x, y)) return;
  dst.pixels[static_cast<size_t>(y) * dst.width + x] = c;
}

// Mixes by the source's alpha and leaves the pixel opaque. Adding 127 rounds the division to
// nearest: white at alpha 128 over black gives (255 * 128 + 127) / 255 = 128.
void NullGfx::Blend(Image& dst, int x, int y, Color c) {
  if (c.a == 0 || x < 0 || y < 0 || x >= dst.width || y >= dst.height) return;
  if (clip_ && !clip_->Contains(x, y)) return;
  Color& d = dst.pixels[static_cast<size_t>(y) * dst.width + x];
  const int a = c.a;
  d.r = static_cast<uint8_t>((c.r * a + d.r * (255 - a) + 127) / 255);
  d.g = static_cast<uint8_t>((c.g * a + d.g * (255 - a) + 127) / 255);
  d.b = static_cast<uint8_t>((c.b * a + d.b * (255 - a) + 127) / 255);
  d.a = 255;
}

void NullGfx::Clear(Color colour) {
  GfxCall call;
  call.op = GfxOp::Clear;
  call.colour = colour;
  Record(std::move(call));
  // The whole target is filled, clip or not. The log keeps the alpha passed in, as the call was
  // recorded before alpha is forced to 255.
  if (Image* dst = TargetImage()) {
    colour.a = 255;
    std::fill(dst->pixels.begin(), dst->pixels.end(), colour);
  }
}

void NullGfx::DrawSprite(const Sprite& sprite) {
  GfxCall call;
  call.op = GfxOp::Sprite;
  call.texture = sprite.texture;
  call.x = sprite.x;
  call.y = sprite.y;
  call.scale_x = sprite.scale_x;
  call.scale_y = sprite.scale_y;
  call.colour = sprite.colour;
  auto it = textures_.find(static_cast<uint32_t>(sprite.texture));
  Image* dst = TargetImage();
  // With painting off or an unknown texture the entry keeps its default rect; only a call that
  // gets past here logs the clipped source rectangle.
  if (it == textures_.end() || !dst) {
    Record(std::move(call));
    return;
  }
  const Image& tex = it->second;
  Rect src = Intersect(sprite.source.value_or(Rect{0, 0, tex.width, tex.height}), Rect{0, 0, tex.width, tex.height});
  call.rect = src;
  Record(std::move(call));
  // Written as !(scale > 0) so that NaN is refused along with zero and negative scales, before the
  // divisions below.
  if (src.Empty() || !(sprite.scale_x > 0) || !(sprite.scale_y > 0)) return;
  const int x0 = static_cast<int>(std::lround(sprite.x));
  const int y0 = static_cast<int>(std::lround(sprite.y));
  const int w = static_cast<int>(std::lround(src.Width() * static_cast<double>(sprite.scale_x)));
  const int h = static_cast<int>(std::lround(src.Height() * static_cast<double>(sprite.scale_y)));
  for (int dy = 0; dy < h; ++dy) {
    const int ty = y0 + dy;
    if (ty < 0 || ty >= dst->height) continue;
    // Maps back to a source row: at scale 2, dy 0 to 5 read rows 0, 0, 1, 1, 2, 2 of a three-row
    // source. The min holds the index on the last row should the division land past it.
    const int sy = src.top + std::min(src.Height() - 1, static_cast<int>(dy / sprite.scale_y));
    for (int dx = 0; dx < w; ++dx) {
      const int tx = x0 + dx;
      if (tx < 0 || tx >= dst->width) continue;
      const int sx = src.left + std::min(src.Width() - 1, static_cast<int>(dx / sprite.scale_x));
      const Color t = tex.pixels[static_cast<size_t>(sy) * tex.width + sx];
      const Color m = Modulate(t, sprite.colour);
      Blend(*dst, tx, ty, m);
    }
  }
}

void NullGfx::FillRect(Rect rect, Color colour) {
  GfxCall call;
  call.op = GfxOp::FillRect;
  call.rect = rect;
  call.colour = colour;
  Record(std::move(call));
  Image* dst = TargetImage();
  if (!dst) return;
  Rect r = Intersect(rect, Rect{0, 0, dst->width, dst->height});
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) Blend(*dst, x, y, colour);
}

void NullGfx::DrawLine(int x1, int y1, int x2, int y2, Color colour, int width) {
  GfxCall call;
  call.op = GfxOp::Line;
  call.rect = Rect{x1, y1, x2, y2};
  call.x = static_cast<float>(x1);
  call.y = static_cast<float>(y1);
  call.colour = colour;
  Record(std::move(call));
  Image* dst = TargetImage();
  if (!dst) return;
  width = std::max(1, width);
  // Centres the stamp: width 3 covers x - 1 to x + 1, while an even width leans right and down,
  // width 2 covering x and x + 1.
  const int half = (width - 1) / 2;
  // A width x width square stamped at every point.
  ForEachLinePoint(x1, y1, x2, y2, [&](int x, int y) {
    for (int py = 0; py < width; ++py)
      for (int px = 0; px < width; ++px) Blend(*dst, x - half + px, y - half + py, colour);
  });
}

// ---- text ------------------------------------------------------------------------------------

Size NullGfx::MeasureText(std::string_view utf8) {
  // Only lead bytes add width: an ASCII letter followed by a two-byte character measures 6 + 12 =
  // 18. A line break gets no special treatment, the height being that of one line.
  int w = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) == 0x80) continue;  // continuation bytes belong to the lead byte
    w += CharWidth(byte);
  }
  return Size{w, LineHeight()};
}

void NullGfx::DrawText(std::string_view utf8, float x, float y, Color colour) {
  GfxCall call;
  call.op = GfxOp::Text;
  call.x = std::round(x);
  call.y = std::round(y);
  call.colour = colour;
  call.text = std::string(utf8);
  Record(std::move(call));
  Image* dst = TargetImage();
  if (!dst) return;
  const Size s = MeasureText(utf8);
  const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y));
  // The box leaves the line's last pixel row free, like the leading under the glyphs.
  for (int py = top; py < top + s.height - 1; ++py)
    for (int px = left; px < left + s.width; ++px) Blend(*dst, px, py, colour);
}

// ---- frames ----------------------------------------------------------------------------------

void NullGfx::BeginFrame() {
  target_ = kWindow;
  clip_.reset();
  GfxCall call;
  call.op = GfxOp::BeginFrame;
  Record(std::move(call));
}

void NullGfx::Present() {
  // A copy, so later drawing to the window does not alter it. With painting off it keeps its
  // previous content, while the count still grows.
  if (paint_) presented_ = window_;
  ++present_count_;
  GfxCall call;
  call.op = GfxOp::Present;
  Record(std::move(call));
}

bool NullGfx::ReadPixels(SurfaceId surface, Image& out) {
  Image* img = SurfaceImage(surface);
  if (!img) return false;
  out = *img;
  return true;
}

void NullGfx::ReleaseAll() {
  // The window's pixels, the id counter and the log survive this. Target and clip are reset
  // because the target may have been among the erased surfaces.
  textures_.clear();
  surfaces_.clear();
  target_ = kWindow;
  clip_.reset();
  GfxCall call;
  call.op = GfxOp::ReleaseAll;
  Record(std::move(call));
}

}  // namespace platform
