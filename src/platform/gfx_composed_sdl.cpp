// Drawing on the CPU without SDL's renderer, for machines without a graphics card: every
// surface, the window's included, is a picture of our own; sprites are copied run by run past
// their keyed-out black. When the window is as large as the logical screen the window's picture
// is drawn straight in the window's own pixels; otherwise Present() puts it there once, scaled.
// Only that part goes to the display.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>

#include "platform/gfx_font.h"
#include "platform/gfx_image.h"
#include "platform/gfx_picture.h"
#include "platform/gfx_sdl_internal.h"
#include "platform/paths.h"

namespace platform::sdl {
namespace {

namespace pic = platform::picture;

constexpr size_t kTextCacheLimit = 4096;
// The whole window goes to the display at least this often (about once a second), so the bars
// come back after another window covered them.
constexpr int kWholeWindowEvery = 32;

// A text line's coverage, placed from the line's top-left corner.
struct TextMask {
  pic::Mask mask;
  int y = 0;
};

class ComposedGfx final : public Gfx {
 public:
  ComposedGfx(std::shared_ptr<Context> context, const DisplayOptions& options)
      : ctx_(std::move(context)), window_(ctx_->logical_width, ctx_->logical_height, 0xFF000000u), font_(options) {}

  // --- textures --------------------------------------------------------------------------------
  TextureId LoadTexture(std::string_view encoded, Keying keying) override {
    Image img;
    // The game's one bounded decoder, the same the headless backend uses.
    if (!DecodeTexture(encoded, keying, img)) return TextureId::None;
    return CreateTexture(img);
  }

  TextureId CreateTexture(const Image& pixels) override {
    if (pixels.width <= 0 || pixels.height <= 0 || pixels.width > 16384 || pixels.height > 16384 ||
        pixels.pixels.size() != static_cast<size_t>(pixels.width) * pixels.height)
      return TextureId::None;
    const uint32_t id = next_id_++;
    textures_.emplace(id, pic::MakeSprite(pixels));
    return TextureId{id};
  }

  Size TextureSize(TextureId texture) const override {
    auto it = textures_.find(static_cast<uint32_t>(texture));
    return it == textures_.end() ? Size{} : Size{it->second.argb.width, it->second.argb.height};
  }

  void ReleaseTexture(TextureId texture) override { textures_.erase(static_cast<uint32_t>(texture)); }

  // --- surfaces --------------------------------------------------------------------------------
  SurfaceId CreateSurface(int w, int h) override {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return SurfaceId::None;
    const uint32_t id = next_id_++;
    surfaces_.emplace(id, pic::Picture(w, h, 0xFF000000u));
    return SurfaceId{id};
  }

  bool LoadSurface(SurfaceId surface, std::string_view encoded) override {
    pic::Picture* dst = surface == kWindow ? nullptr : Find(surface);
    Image img;
    if (!dst || !DecodeImage(encoded, img)) return false;
    pic::Picture decoded = pic::MakePicture(img);
    if (decoded.width == dst->width && decoded.height == dst->height) {
      *dst = std::move(decoded);
      return true;
    }
    // Scaled to the surface with a smoothing filter, as the surface loader of old did.
    SDL_Surface* from = Wrap(decoded);
    SDL_Surface* to = Wrap(*dst);
    const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return ok;
  }

  Size SurfaceSize(SurfaceId surface) const override {
    const pic::Picture* p = Find(surface);
    return p ? Size{p->width, p->height} : Size{};
  }

  void ReleaseSurface(SurfaceId surface) override {
    if (surface == kWindow) return;
    if (surfaces_.erase(static_cast<uint32_t>(surface)) && target_ == surface) SetTarget(kWindow);
  }

  void CopyRect(SurfaceId source, Rect source_rect, SurfaceId dest, int x, int y) override {
    const pic::Picture* src = Read(source);
    pic::Picture* dst = Find(dest);
    if (!src || !dst) return;
    const Rect from = pic::Intersect(source_rect, src->Bounds());
    if (dest == kWindow)
      pending_.Cover(pic::Intersect(
          RectXYWH(x + from.left - source_rect.left, y + from.top - source_rect.top, from.Width(), from.Height()),
          dst->Bounds()));
    pic::Copy(*src, source_rect, *dst, x, y, dst->Bounds());
  }

  void StretchSurface(SurfaceId source, Rect source_rect, Rect dest_rect) override {
    const pic::Picture* src = Read(source);
    if (!src || source == target_ || source_rect.Empty() || dest_rect.Empty()) return;
    if (target_ == kWindow) {
      // Every pixel of the destination is written, unless a copy at its own size reaches
      // past the source.
      Rect written = dest_rect;
      if (source_rect.Width() == dest_rect.Width() && source_rect.Height() == dest_rect.Height()) {
        const Rect from = pic::Intersect(source_rect, src->Bounds());
        written = RectXYWH(dest_rect.left + from.left - source_rect.left, dest_rect.top + from.top - source_rect.top,
                           from.Width(), from.Height());
      }
      pending_.Cover(pic::Intersect(written, clip_));
    }
    pic::Stretch(*src, source_rect, Target(), dest_rect, clip_);
  }

  // --- drawing ---------------------------------------------------------------------------------
  void SetTarget(SurfaceId target) override {
    target_ = Find(target) ? target : kWindow;
    target_picture_ = Find(target_);
    SetClip(std::nullopt);
  }

  SurfaceId Target() const override { return target_; }

  void SetClip(std::optional<Rect> clip) override {
    clip_ = clip ? pic::Intersect(*clip, Target().Bounds()) : Target().Bounds();
  }

  void Clear(Color colour) override {
    colour.a = 255;
    if (target_ == kWindow) {
      pending_.Forget();
      pending_.Add(window_, window_.Bounds(), pic::Pack(colour));
      return;
    }
    std::fill(Target().pixels.begin(), Target().pixels.end(), pic::Pack(colour));
  }

  void DrawSprite(const Sprite& sprite) override {
    auto it = textures_.find(static_cast<uint32_t>(sprite.texture));
    if (it == textures_.end() || !(sprite.scale_x > 0) || !(sprite.scale_y > 0)) return;
    const pic::Sprite& t = it->second;
    const Rect from = pic::Intersect(sprite.source.value_or(t.argb.Bounds()), t.argb.Bounds());
    if (from.Empty() || sprite.colour.a == 0) return;
    const int x = static_cast<int>(std::lround(sprite.x)), y = static_cast<int>(std::lround(sprite.y));
    const int w = static_cast<int>(std::lround(from.Width() * static_cast<double>(sprite.scale_x)));
    const int h = static_cast<int>(std::lround(from.Height() * static_cast<double>(sprite.scale_y)));
    if (t.uniform) {
      // A one-colour picture stretched over the screen (the tint overlays) is a filled rectangle.
      FillRect(RectXYWH(x, y, w, h), Modulate(*t.uniform, sprite.colour));
      return;
    }
    pic::DrawSprite(t, from, DrawnAt(RectXYWH(x, y, w, h)), x, y, w, h, sprite.colour, clip_);
  }

  void FillRect(Rect rect, Color colour) override {
    if (colour.a == 255 && target_ == kWindow)
      return pending_.Add(window_, pic::Intersect(rect, clip_), pic::Pack(colour));
    pic::Fill(DrawnAt(rect), rect, colour, clip_);
  }

  void DrawLine(int x1, int y1, int x2, int y2, Color colour, int width) override {
    if (width <= 1 && (x1 == x2 || y1 == y2))  // the frames' edges: one rectangle
      return FillRect(Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1}, colour);
    const int reach = std::max(1, width);
    const Rect around{std::min(x1, x2) - reach, std::min(y1, y2) - reach, std::max(x1, x2) + reach + 1,
                      std::max(y1, y2) + reach + 1};
    pic::DrawLine(DrawnAt(around), x1, y1, x2, y2, colour, width, clip_);
  }

  // --- text ------------------------------------------------------------------------------------
  Size MeasureText(std::string_view utf8) override { return font_.Measure(utf8); }

  int LineHeight() override { return font_.LineHeight(); }

  void DrawText(std::string_view utf8, float x, float y, Color colour) override {
    if (colour.a == 0 || utf8.empty()) return;
    const TextMask& t = Line(utf8);
    const int left = static_cast<int>(std::lround(x)), top = static_cast<int>(std::lround(y)) + t.y;
    pic::DrawMask(t.mask, DrawnAt(RectXYWH(left, top, t.mask.width, t.mask.height)), left, top, colour, clip_);
  }

  // --- frames ----------------------------------------------------------------------------------
  void BeginFrame() override {
    SetTarget(kWindow);
    PlaceWindowPicture();
  }

  void Present() override {
    pending_.WriteAll(window_);
    SDL_Surface* shown = SDL_GetWindowSurface(ctx_->window);
    if (!shown) return;
    if (window_.Borrowed() && window_.Row(0) != shown->pixels) {
      // The window's pixels were made anew since the frame began (a resize): the frame drawn
      // there is gone. The next one begins in the new pixels.
      window_.Own();
      return;
    }
    const bool in_place = window_.Borrowed();
    const bool resized = shown != shown_surface_ || shown->w != output_width_ || shown->h != output_height_;
    if (resized) {
      shown_surface_ = shown;
      output_width_ = shown->w;
      output_height_ = shown->h;
      ctx_->shown = ShownRect(shown->w, shown->h);
      if (!in_place) SDL_FillRect(shown, nullptr, 0);  // the bars are black
    }
    if (!in_place) Show(shown, ctx_->shown);
    if (!resized && ++frames_since_whole_ < kWholeWindowEvery) {
      const SDL_Rect r{ctx_->shown.left, ctx_->shown.top, ctx_->shown.Width(), ctx_->shown.Height()};
      SDL_UpdateWindowSurfaceRects(ctx_->window, &r, 1);
    } else {
      frames_since_whole_ = 0;
      SDL_UpdateWindowSurface(ctx_->window);
    }
  }

  bool ReadPixels(SurfaceId surface, Image& out) override {
    const pic::Picture* p = Read(surface);
    if (!p) return false;
    out.width = p->width;
    out.height = p->height;
    out.pixels.resize(static_cast<size_t>(p->width) * p->height);
    for (int y = 0; y < p->height; ++y) {
      const uint32_t* row = p->Row(y);
      for (int x = 0; x < p->width; ++x) out.pixels[static_cast<size_t>(y) * p->width + x] = pic::Unpack(row[x]);
    }
    return true;
  }

  void ReleaseAll() override {
    textures_.clear();
    surfaces_.clear();
    SetTarget(kWindow);
  }

 private:
  pic::Picture* Find(SurfaceId id) {
    if (id == kWindow) return &window_;
    auto it = surfaces_.find(static_cast<uint32_t>(id));
    return it == surfaces_.end() ? nullptr : &it->second;
  }
  const pic::Picture* Find(SurfaceId id) const { return const_cast<ComposedGfx*>(this)->Find(id); }

  pic::Picture& Target() { return target_picture_ ? *target_picture_ : window_; }

  // The target, with the window's pending fills under `area` written first: something is about
  // to be drawn over them there.
  pic::Picture& DrawnAt(Rect area) {
    if (target_ == kWindow) pending_.WriteInto(window_, pic::Intersect(area, clip_));
    return Target();
  }

  // A picture about to be read, the window's with every pending fill written.
  const pic::Picture* Read(SurfaceId id) {
    if (id == kWindow) pending_.WriteAll(window_);
    return Find(id);
  }

  // An SDL view of a picture's pixels (no copy); null when SDL cannot make one.
  static SDL_Surface* Wrap(pic::Picture& p) {
    return SDL_CreateRGBSurfaceWithFormatFrom(p.pixels.data(), p.width, p.height, 32, p.width * 4,
                                              SDL_PIXELFORMAT_ARGB8888);
  }

  // Draws the coming frame in the window's own pixels when they are the logical screen's size and
  // layout, else in the picture's own; what the window's picture held moves along.
  void PlaceWindowPicture() {
    SDL_Surface* shown = SDL_GetWindowSurface(ctx_->window);
    const bool fits =
        shown && !SDL_MUSTLOCK(shown) && shown->w == window_.width && shown->h == window_.height &&
        shown->pitch % 4 == 0 &&
        (shown->format->format == SDL_PIXELFORMAT_RGB888 || shown->format->format == SDL_PIXELFORMAT_ARGB8888);
    auto* rows = fits ? static_cast<uint32_t*>(shown->pixels) : nullptr;
    if (window_.Borrowed() && window_.Row(0) == rows) return;
    // Pixels borrowed before are gone by now (the window's pixels are made anew only when its
    // size changes): the picture's own pixels, as they were, go on or move into the new ones.
    window_.Own();
    if (!rows) return;
    const int stride = shown->pitch / 4;
    for (int y = 0; y < window_.height; ++y)
      std::memcpy(rows + static_cast<size_t>(y) * stride, window_.Row(y), static_cast<size_t>(window_.width) * 4);
    window_.Borrow(rows, stride);
  }

  // Where the logical screen lies in an output of ow x oh pixels: as large as it fits with its
  // aspect kept, centred between black bars.
  Rect ShownRect(int ow, int oh) const {
    const int lw = ctx_->logical_width, lh = ctx_->logical_height;
    if (static_cast<long long>(ow) * lh == static_cast<long long>(oh) * lw) return Rect{0, 0, ow, oh};
    if (static_cast<long long>(ow) * lh < static_cast<long long>(oh) * lw) {
      const int h = static_cast<int>(static_cast<long long>(lh) * ow / lw);
      return RectXYWH(0, (oh - h) / 2, ow, h);
    }
    const int w = static_cast<int>(static_cast<long long>(lw) * oh / lh);
    return RectXYWH((ow - w) / 2, 0, w, oh);
  }

  // Puts the window's picture into `to` of the window's pixels, scaled to it.
  void Show(SDL_Surface* shown, Rect to) {
    const Uint32 format = shown->format->format;
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) {
      // Another pixel layout: SDL converts (and scales) on the way.
      SDL_Surface* from = Wrap(window_);
      SDL_Rect d{to.left, to.top, to.Width(), to.Height()};
      if (from) SDL_BlitScaled(from, nullptr, shown, &d);
      SDL_FreeSurface(from);
      return;
    }
    if (SDL_MUSTLOCK(shown) && SDL_LockSurface(shown) != 0) return;
    const int lw = window_.width, lh = window_.height;
    auto* base = static_cast<uint8_t*>(shown->pixels);
    const auto row_of = [&](int y) {
      return reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * shown->pitch);
    };
    if (to.Width() == lw && to.Height() == lh) {
      for (int y = 0; y < lh; ++y)
        std::memcpy(row_of(to.top + y) + to.left, window_.Row(y), static_cast<size_t>(lw) * 4);
    } else {
      if (columns_.size() != static_cast<size_t>(to.Width())) {
        columns_.resize(static_cast<size_t>(to.Width()));
        const int step = pic::Step(lw, to.Width());
        for (int x = 0; x < to.Width(); ++x) columns_[x] = std::min(lw - 1, pic::Sampled(x, step));
      }
      const int step_y = pic::Step(lh, to.Height());
      int last = -1;
      for (int y = 0; y < to.Height(); ++y) {
        const int sy = std::min(lh - 1, pic::Sampled(y, step_y));
        uint32_t* out = row_of(to.top + y) + to.left;
        if (sy == last) {  // a source row shown twice: copy the row just made
          std::memcpy(out, row_of(to.top + y - 1) + to.left, static_cast<size_t>(to.Width()) * 4);
          continue;
        }
        const uint32_t* in = window_.Row(sy);
        for (int x = 0; x < to.Width(); ++x) out[x] = in[columns_[x]];
        last = sy;
      }
    }
    if (SDL_MUSTLOCK(shown)) SDL_UnlockSurface(shown);
  }

  // The coverage of a text line, made once per text.
  const TextMask& Line(std::string_view utf8) {
    std::string key(utf8);
    if (auto it = text_cache_.find(key); it != text_cache_.end()) return it->second;
    if (text_cache_.size() >= kTextCacheLimit) text_cache_.clear();
    const std::vector<Font::Piece> pieces = font_.Render(utf8);
    int top = 0, bottom = 0, right = 0;
    for (const Font::Piece& p : pieces) {
      if (!p.glyphs) continue;
      top = std::min(top, p.y);
      bottom = std::max(bottom, p.y + p.glyphs->h);
      right = std::max(right, p.x + p.glyphs->w);
    }
    TextMask t;
    t.y = top;
    t.mask.width = right;
    t.mask.height = bottom - top;
    t.mask.coverage.assign(static_cast<size_t>(t.mask.width) * t.mask.height, 0);
    for (const Font::Piece& p : pieces) {
      if (!p.glyphs) continue;
      SDL_Surface* g = SDL_ConvertSurfaceFormat(p.glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(p.glyphs);
      if (!g) continue;
      for (int y = 0; y < g->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(g->pixels) +
                                                            static_cast<size_t>(y) * g->pitch);
        uint8_t* out = t.mask.coverage.data() + static_cast<size_t>(p.y - top + y) * t.mask.width + p.x;
        for (int x = 0; x < g->w; ++x) out[x] = std::max(out[x], static_cast<uint8_t>(row[x] >> 24));
      }
      SDL_FreeSurface(g);
    }
    return text_cache_.emplace(std::move(key), std::move(t)).first->second;
  }

  std::shared_ptr<Context> ctx_;
  pic::Picture window_;
  pic::PendingFills pending_;  // the window's
  std::map<uint32_t, pic::Sprite> textures_;
  std::map<uint32_t, pic::Picture> surfaces_;
  uint32_t next_id_ = 1;
  SurfaceId target_ = kWindow;
  pic::Picture* target_picture_ = nullptr;
  Rect clip_{0, 0, 0, 0};
  Font font_;
  std::unordered_map<std::string, TextMask> text_cache_;
  SDL_Surface* shown_surface_ = nullptr;
  int output_width_ = -1, output_height_ = -1;
  int frames_since_whole_ = 0;
  std::vector<int> columns_;
};

}  // namespace

std::unique_ptr<Gfx> MakeComposedGfx(std::shared_ptr<Context> context, const DisplayOptions& options) {
  auto gfx = std::make_unique<ComposedGfx>(std::move(context), options);
  gfx->SetTarget(kWindow);
  return gfx;
}

}  // namespace platform::sdl
