// Drawing with SDL2's renderer. Every target, the window's included, is a render-target
// texture of its exact logical size; Present() alone scales the window texture to the real
// window, so read-back and screenshots see the logical pixels.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/gfx_font.h"
#include "platform/gfx_image.h"
#include "platform/gfx_sdl_internal.h"
#include "platform/paths.h"

namespace platform::sdl {
namespace {

// Rendered text runs kept for reuse; the cache is emptied when it grows past this.
constexpr size_t kTextCacheLimit = 4096;
// The software renderer sends the whole window to the display at least this often (about once
// a second), so the bars come back after another window covered them.
constexpr int kWholeWindowEvery = 32;

struct TextureEntry {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  std::optional<Color> uniform;  // the one colour of a picture whose pixels are all alike
};

// A run of a line: white glyphs coloured by modulation, placed from the line's top-left corner.
struct TextRun {
  SDL_Texture* texture = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
};

SDL_Rect ToSdl(Rect r) { return SDL_Rect{r.left, r.top, r.Width(), r.Height()}; }

class SdlGfx final : public Gfx {
 public:
  SdlGfx(std::shared_ptr<Context> context, const DisplayOptions& options)
      : ctx_(std::move(context)), r_(ctx_->renderer), font_(options) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    target_format_ = TargetFormat();
    window_tex_ = NewTarget(ctx_->logical_width, ctx_->logical_height);
    SDL_SetRenderTarget(r_, window_tex_);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
  }

  ~SdlGfx() override {
    ReleaseAll();
    ClearTextCache();
    if (window_tex_) SDL_DestroyTexture(window_tex_);
  }

  // --- textures --------------------------------------------------------------------------------
  TextureId LoadTexture(std::string_view encoded, Keying keying) override {
    Image img;
    // The game's one bounded decoder, the same the headless backend uses.
    if (!DecodeTexture(encoded, keying, img)) return TextureId::None;
    return CreateTexture(img);
  }

  TextureId CreateTexture(const Image& pixels) override {
    SDL_Texture* t = Upload(pixels);
    if (!t) return TextureId::None;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const uint32_t id = next_id_++;
    textures_[id] = TextureEntry{t, pixels.width, pixels.height, UniformColour(pixels)};
    return TextureId{id};
  }

  Size TextureSize(TextureId texture) const override {
    auto it = textures_.find(static_cast<uint32_t>(texture));
    return it == textures_.end() ? Size{} : Size{it->second.w, it->second.h};
  }

  void ReleaseTexture(TextureId texture) override {
    auto it = textures_.find(static_cast<uint32_t>(texture));
    if (it == textures_.end()) return;
    SDL_DestroyTexture(it->second.texture);
    textures_.erase(it);
  }

  // --- surfaces --------------------------------------------------------------------------------
  SurfaceId CreateSurface(int w, int h) override {
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return SurfaceId::None;
    SDL_Texture* t = NewTarget(w, h);
    if (!t) return SurfaceId::None;
    SDL_SetRenderTarget(r_, t);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    RestoreTarget();
    const uint32_t id = next_id_++;
    surfaces_[id] = TextureEntry{t, w, h, {}};
    return SurfaceId{id};
  }

  bool LoadSurface(SurfaceId surface, std::string_view encoded) override {
    auto it = surfaces_.find(static_cast<uint32_t>(surface));
    if (it == surfaces_.end()) return false;
    Image img;
    if (!DecodeImage(encoded, img)) return false;
    for (Color& c : img.pixels) c.a = 255;
    SDL_Texture* t = Upload(img);
    if (!t) return false;
    // Scaled to the surface with a smoothing filter, as the surface loader of old did.
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(r_, it->second.texture);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_RenderCopy(r_, t, nullptr, nullptr);
    SDL_DestroyTexture(t);
    RestoreTarget();
    return true;
  }

  Size SurfaceSize(SurfaceId surface) const override {
    if (surface == kWindow) return Size{ctx_->logical_width, ctx_->logical_height};
    auto it = surfaces_.find(static_cast<uint32_t>(surface));
    return it == surfaces_.end() ? Size{} : Size{it->second.w, it->second.h};
  }

  void ReleaseSurface(SurfaceId surface) override {
    auto it = surfaces_.find(static_cast<uint32_t>(surface));
    if (it == surfaces_.end()) return;
    if (target_ == surface) {
      target_ = kWindow;
      clip_.reset();
    }
    SDL_DestroyTexture(it->second.texture);
    surfaces_.erase(it);
    RestoreTarget();
  }

  void CopyRect(SurfaceId source, Rect source_rect, SurfaceId dest, int x, int y) override {
    const TextureEntry* src = Surface(source);
    const TextureEntry* dst = Surface(dest);
    if (!src || !dst) return;
    Rect r{std::max(source_rect.left, 0), std::max(source_rect.top, 0), std::min(source_rect.right, src->w),
           std::min(source_rect.bottom, src->h)};
    if (r.Empty()) return;
    x += r.left - source_rect.left;
    y += r.top - source_rect.top;
    SDL_Texture* from = src->texture;
    SDL_Texture* temp = nullptr;
    if (src == dst) {  // a texture cannot be drawn into itself: go through a copy
      temp = NewTarget(r.Width(), r.Height());
      if (!temp) return;
      SDL_SetRenderTarget(r_, temp);
      SDL_Rect s = ToSdl(r);
      SDL_RenderCopy(r_, from, &s, nullptr);
      from = temp;
      r = Rect{0, 0, r.Width(), r.Height()};
    }
    SDL_SetRenderTarget(r_, dst->texture);
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_Rect s = ToSdl(r);
    SDL_Rect d{x, y, r.Width(), r.Height()};
    SDL_RenderCopy(r_, from, &s, &d);
    if (temp) SDL_DestroyTexture(temp);
    RestoreTarget();
  }

  void StretchSurface(SurfaceId source, Rect source_rect, Rect dest_rect) override {
    const TextureEntry* src = Surface(source);
    if (!src || source == target_ || source_rect.Empty() || dest_rect.Empty()) return;
    SDL_Rect s = ToSdl(source_rect);
    SDL_Rect d = ToSdl(dest_rect);
    SDL_RenderCopy(r_, src->texture, &s, &d);
  }

  // --- drawing ---------------------------------------------------------------------------------
  void SetTarget(SurfaceId target) override {
    target_ = (target == kWindow || surfaces_.count(static_cast<uint32_t>(target))) ? target : kWindow;
    clip_.reset();
    RestoreTarget();
  }

  SurfaceId Target() const override { return target_; }

  void SetClip(std::optional<Rect> clip) override {
    clip_ = clip;
    ApplyClip();
  }

  void Clear(Color colour) override {
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, colour.r, colour.g, colour.b, 255);
    SDL_RenderClear(r_);
    ApplyClip();
  }

  void DrawSprite(const Sprite& sprite) override {
    auto it = textures_.find(static_cast<uint32_t>(sprite.texture));
    if (it == textures_.end() || !(sprite.scale_x > 0) || !(sprite.scale_y > 0)) return;
    const TextureEntry& t = it->second;
    const Rect whole{0, 0, t.w, t.h};
    Rect src = sprite.source.value_or(whole);
    src = Rect{std::max(src.left, 0), std::max(src.top, 0), std::min(src.right, t.w), std::min(src.bottom, t.h)};
    if (src.Empty() || sprite.colour.a == 0) return;
    SDL_FRect d{sprite.x, sprite.y, src.Width() * sprite.scale_x, src.Height() * sprite.scale_y};
    if (!Visible(d)) return;
    if (t.uniform) {
      // A one-colour picture stretched over the screen (the tint overlays) is a filled
      // rectangle: the software renderer fills one many times faster than it stretches,
      // modulates and blends a picture.
      FillRectF(d, Modulate(*t.uniform, sprite.colour));
      return;
    }
    SDL_SetTextureColorMod(t.texture, sprite.colour.r, sprite.colour.g, sprite.colour.b);
    SDL_SetTextureAlphaMod(t.texture, sprite.colour.a);
    SDL_Rect s = ToSdl(src);
    SDL_RenderCopyF(r_, t.texture, &s, &d);
  }

  void FillRect(Rect rect, Color colour) override {
    if (rect.Empty() || colour.a == 0) return;
    UseDrawColour(colour);
    SDL_Rect r = ToSdl(rect);
    SDL_RenderFillRect(r_, &r);
  }

  void FillRectF(const SDL_FRect& rect, Color colour) {
    if (colour.a == 0) return;
    UseDrawColour(colour);
    SDL_RenderFillRectF(r_, &rect);
  }

  void DrawLine(int x1, int y1, int x2, int y2, Color colour, int width) override {
    if (colour.a == 0) return;
    UseDrawColour(colour);
    width = std::max(1, width);
    if (width == 1) {
      SDL_RenderDrawLine(r_, x1, y1, x2, y2);
      return;
    }
    // Thick lines: a square stamped at every point, as the null backend does.
    const int half = (width - 1) / 2;
    std::vector<SDL_Rect> stamps;
    ForEachLinePoint(x1, y1, x2, y2, [&](int x, int y) {
      stamps.push_back(SDL_Rect{x - half, y - half, width, width});
    });
    SDL_RenderFillRects(r_, stamps.data(), static_cast<int>(stamps.size()));
  }

  // --- text ------------------------------------------------------------------------------------
  Size MeasureText(std::string_view utf8) override { return font_.Measure(utf8); }

  int LineHeight() override { return font_.LineHeight(); }

  void DrawText(std::string_view utf8, float x, float y, Color colour) override {
    if (colour.a == 0) return;
    const float left = std::round(x), top = std::round(y);
    for (const TextRun& t : RenderLine(utf8)) {
      SDL_SetTextureColorMod(t.texture, colour.r, colour.g, colour.b);
      SDL_SetTextureAlphaMod(t.texture, colour.a);
      SDL_FRect d{left + static_cast<float>(t.x), top + static_cast<float>(t.y), static_cast<float>(t.w),
                  static_cast<float>(t.h)};
      SDL_RenderCopyF(r_, t.texture, nullptr, &d);
    }
  }

  // --- frames ----------------------------------------------------------------------------------
  void BeginFrame() override { SetTarget(kWindow); }

  void Present() override {
    SDL_SetRenderTarget(r_, nullptr);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(r_, &ow, &oh);
    const bool resized = ow != output_width_ || oh != output_height_;
    if (resized) {
      // As large as it fits with its aspect kept: a whole-number scale would leave a full
      // screen of 1280 x 1024 or 1920 x 1080 showing the picture at its own small size.
      SDL_RenderSetIntegerScale(r_, SDL_FALSE);
      SDL_RenderSetLogicalSize(r_, ctx_->logical_width, ctx_->logical_height);
      output_width_ = ow;
      output_height_ = oh;
    }
    // The bars around the screen are black. An accelerated back buffer is undefined after
    // each present; the software renderer's window keeps its pixels until its size changes,
    // so a large full-screen window is not cleared again every frame.
    if (resized || !software_) {
      SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
      SDL_RenderClear(r_);
    }
    SDL_RenderCopy(r_, window_tex_, nullptr, nullptr);
    if (software_ && !resized && ++frames_since_whole_ < kWholeWindowEvery) {
      // Only the screen's part of a large window changes: send just that to the display.
      SDL_RenderFlush(r_);
      const SDL_Rect shown = ShownRect(ow, oh);
      SDL_UpdateWindowSurfaceRects(ctx_->window, &shown, 1);
    } else {
      frames_since_whole_ = 0;
      SDL_RenderPresent(r_);
    }
    RestoreTarget();
  }

  bool ReadPixels(SurfaceId surface, Image& out) override {
    const TextureEntry* e = Surface(surface);
    if (!e) return false;
    SDL_SetRenderTarget(r_, e->texture);
    std::vector<uint8_t> raw(static_cast<size_t>(e->w) * e->h * 4);
    const bool ok = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, raw.data(), e->w * 4) == 0;
    RestoreTarget();
    if (!ok) return false;
    out.width = e->w;
    out.height = e->h;
    out.pixels.resize(static_cast<size_t>(e->w) * e->h);
    for (size_t i = 0; i < out.pixels.size(); ++i)
      out.pixels[i] = Color{raw[i * 4], raw[i * 4 + 1], raw[i * 4 + 2], 255};
    return true;
  }

  void ReleaseAll() override {
    for (auto& [id, e] : textures_) SDL_DestroyTexture(e.texture);
    for (auto& [id, e] : surfaces_) SDL_DestroyTexture(e.texture);
    textures_.clear();
    surfaces_.clear();
    target_ = kWindow;
    clip_.reset();
    RestoreTarget();
  }

 private:
  // Where Present puts the logical screen in an output of ow x oh pixels, with a pixel to
  // spare on each side against rounding.
  SDL_Rect ShownRect(int ow, int oh) const {
    const int lw = ctx_->logical_width, lh = ctx_->logical_height;
    const double scale = std::min(static_cast<double>(ow) / lw, static_cast<double>(oh) / lh);
    const int w = static_cast<int>(std::ceil(lw * scale)), h = static_cast<int>(std::ceil(lh * scale));
    const int left = std::max(0, (ow - w) / 2 - 1), top = std::max(0, (oh - h) / 2 - 1);
    return SDL_Rect{left, top, std::min(ow - left, w + 2), std::min(oh - top, h + 2)};
  }

  // Targets are opaque: on the software renderer they take the window's own format, so every
  // copy between them and into the window is a plain row copy instead of a conversion.
  Uint32 TargetFormat() const {
    const Uint32 window = SDL_GetWindowPixelFormat(ctx_->window);
    if (software_ && SDL_BYTESPERPIXEL(window) == 4 && !SDL_ISPIXELFORMAT_ALPHA(window) &&
        !SDL_ISPIXELFORMAT_INDEXED(window))
      return window;
    return SDL_PIXELFORMAT_ARGB8888;
  }

  SDL_Texture* NewTarget(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r_, target_format_, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return nullptr;
    // Surfaces are copied, never blended, and never smoothed when shown at their own size.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
  }

  SDL_Texture* Upload(const Image& img) {
    if (img.width <= 0 || img.height <= 0 || img.pixels.size() != static_cast<size_t>(img.width) * img.height)
      return nullptr;
    // ARGB words: the software renderer blends those into the targets on its fast path.
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) return nullptr;
    std::vector<Uint32> argb(img.pixels.size());
    for (size_t i = 0; i < argb.size(); ++i) {
      const Color c = img.pixels[i];
      argb[i] = Uint32{c.a} << 24 | Uint32{c.r} << 16 | Uint32{c.g} << 8 | Uint32{c.b};
    }
    SDL_UpdateTexture(t, nullptr, argb.data(), img.width * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
  }

  const TextureEntry* Surface(SurfaceId id) const {
    if (id == kWindow) {
      window_entry_ = TextureEntry{window_tex_, ctx_->logical_width, ctx_->logical_height, {}};
      return &window_entry_;
    }
    auto it = surfaces_.find(static_cast<uint32_t>(id));
    return it == surfaces_.end() ? nullptr : &it->second;
  }

  // Whether a destination rectangle reaches into the visible part (clip and bounds) of the
  // target: figures at the edge of the drawn cells often lie wholly outside the screen.
  bool Visible(const SDL_FRect& d) const {
    const TextureEntry* e = Surface(target_);
    float left = 0, top = 0, right = e ? static_cast<float>(e->w) : 0, bottom = e ? static_cast<float>(e->h) : 0;
    if (clip_) {
      left = std::max(left, static_cast<float>(clip_->left));
      top = std::max(top, static_cast<float>(clip_->top));
      right = std::min(right, static_cast<float>(clip_->right));
      bottom = std::min(bottom, static_cast<float>(clip_->bottom));
    }
    return d.x < right && d.y < bottom && d.x + d.w > left && d.y + d.h > top;
  }

  // Fills and lines in `colour`: copied when opaque, blended otherwise.
  void UseDrawColour(Color colour) {
    SDL_SetRenderDrawBlendMode(r_, colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, colour.r, colour.g, colour.b, colour.a);
  }

  // Points the renderer back at the current target with its clip.
  void RestoreTarget() {
    const TextureEntry* e = Surface(target_);
    SDL_SetRenderTarget(r_, e ? e->texture : window_tex_);
    ApplyClip();
  }

  void ApplyClip() {
    if (!clip_) {
      SDL_RenderSetClipRect(r_, nullptr);
      return;
    }
    SDL_Rect c = ToSdl(*clip_);
    if (c.w <= 0 || c.h <= 0) c = SDL_Rect{0, 0, 0, 0};
    // A zero-sized clip would switch clipping off in SDL; keep it to an off-target pixel.
    if (c.w == 0) c = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(r_, &c);
  }

  // The line's runs as textures, made once per text.
  const std::vector<TextRun>& RenderLine(std::string_view utf8) {
    std::string key(utf8);
    if (auto it = text_cache_.find(key); it != text_cache_.end()) return it->second;
    if (text_cache_.size() >= kTextCacheLimit) ClearTextCache();
    std::vector<TextRun> line;
    for (const Font::Piece& p : font_.Render(utf8)) {
      if (!p.glyphs) continue;
      TextRun t{SDL_CreateTextureFromSurface(r_, p.glyphs), p.x, p.y, p.glyphs->w, p.glyphs->h};
      SDL_FreeSurface(p.glyphs);
      if (!t.texture) continue;
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      line.push_back(t);
    }
    return text_cache_.emplace(std::move(key), std::move(line)).first->second;
  }

  void ClearTextCache() {
    for (auto& [key, line] : text_cache_)
      for (const TextRun& t : line) SDL_DestroyTexture(t.texture);
    text_cache_.clear();
  }

  std::shared_ptr<Context> ctx_;
  SDL_Renderer* r_;
  bool software_ = false;
  Uint32 target_format_ = SDL_PIXELFORMAT_ARGB8888;
  int output_width_ = -1;
  int output_height_ = -1;
  int frames_since_whole_ = 0;
  SDL_Texture* window_tex_ = nullptr;
  mutable TextureEntry window_entry_;
  std::map<uint32_t, TextureEntry> textures_;
  std::map<uint32_t, TextureEntry> surfaces_;
  uint32_t next_id_ = 1;
  SurfaceId target_ = kWindow;
  std::optional<Rect> clip_;
  Font font_;
  std::unordered_map<std::string, std::vector<TextRun>> text_cache_;
};

}  // namespace

std::unique_ptr<Gfx> MakeGfx(std::shared_ptr<Context> context, const DisplayOptions& options) {
  return std::make_unique<SdlGfx>(std::move(context), options);
}

}  // namespace platform::sdl
