#pragma once
// Headless drawing: a software RGBA framebuffer per surface and a log of every call, so tests
// can read back pixels and check what was drawn where.
//
// Images decode through gfx_image's DecodeImage, as in the SDL backend. Differences from it, on
// purpose: text is drawn as a filled box of the text colour, 6 px per ASCII
// character and 12 px per other character, 12 px high in a 13 px line; sprite positions are rounded to the
// nearest pixel and scaled sprites sample the nearest source pixel.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx.h"

namespace platform {

enum class GfxOp : uint8_t {
  LoadTexture,
  CreateTexture,
  ReleaseTexture,
  CreateSurface,
  LoadSurface,
  ReleaseSurface,
  CopyRect,
  StretchSurface,
  SetTarget,
  Clear,
  Sprite,
  FillRect,
  Line,
  Text,
  BeginFrame,
  Present,
  ReleaseAll
};

// One recorded call. Fields not used by an operation keep their defaults.
struct GfxCall {
  GfxOp op = GfxOp::BeginFrame;
  SurfaceId target = kWindow;           // target at the time of the call (draw operations)
  TextureId texture = TextureId::None;  // LoadTexture result, Sprite texture
  SurfaceId surface = SurfaceId::None;  // surface created, loaded, copied from or selected
  SurfaceId dest = SurfaceId::None;     // CopyRect destination
  Rect rect;                            // source rect (CopyRect, Sprite), filled rect
  float x = 0, y = 0;                   // position (Sprite, Text, CopyRect, Line start)
  float scale_x = 1, scale_y = 1;
  Color colour = kWhite;
  std::string text;  // Text
};

class NullGfx final : public Gfx {
 public:
  // `width` x `height` is the logical window size.
  explicit NullGfx(int width = 800, int height = 600);
  ~NullGfx() override;

  TextureId LoadTexture(std::string_view encoded, Keying keying = Keying::BlackTransparent) override;
  TextureId LoadTextureFile(const std::filesystem::path& file, Keying keying = Keying::BlackTransparent) override;
  TextureId CreateTexture(const Image& pixels) override;
  Size TextureSize(TextureId texture) const override;
  void ReleaseTexture(TextureId texture) override;

  SurfaceId CreateSurface(int w, int h) override;
  bool LoadSurface(SurfaceId surface, std::string_view encoded) override;
  Size SurfaceSize(SurfaceId surface) const override;
  void ReleaseSurface(SurfaceId surface) override;
  void CopyRect(SurfaceId source, Rect source_rect, SurfaceId dest, int x, int y) override;
  void StretchSurface(SurfaceId source, Rect source_rect, Rect dest_rect) override;

  void SetTarget(SurfaceId target) override;
  SurfaceId Target() const override { return target_; }
  void SetClip(std::optional<Rect> clip) override;
  void Clear(Color colour) override;
  void DrawSprite(const Sprite& sprite) override;
  void FillRect(Rect rect, Color colour) override;
  void DrawLine(int x1, int y1, int x2, int y2, Color colour, int width = 1) override;

  Size MeasureText(std::string_view utf8) override;
  int LineHeight() override { return 13; }
  void DrawText(std::string_view utf8, float x, float y, Color colour) override;

  void BeginFrame() override;
  void Present() override;
  bool ReadPixels(SurfaceId surface, Image& out) override;
  void ReleaseAll() override;

  // --- for tests ----------------------------------------------------------------------------
  // Every call since construction or ClearCalls().
  const std::vector<GfxCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // Texts drawn since ClearCalls(), in order.
  std::vector<std::string> TextsDrawn() const;
  // Makes texture creation fail while `limit` textures are alive (negative: no limit), to
  // exercise the game's texture-shortage path.
  void SetTextureLimit(int limit) { texture_limit_ = limit; }
  // Off: calls are still recorded and images and sizes kept, but nothing is painted, so long
  // headless runs that never look at pixels do not pay for a software renderer.
  void SetPainting(bool on) { paint_ = on; }
  int LiveTextures() const { return static_cast<int>(textures_.size()); }
  int LiveSurfaces() const { return static_cast<int>(surfaces_.size()); }
  int PresentCount() const { return present_count_; }
  // The window framebuffer as it was at the last Present().
  const Image& LastPresented() const { return presented_; }

 private:
  Image* TargetImage();
  Image* SurfaceImage(SurfaceId id);
  TextureId AddTexture(Image image);
  void Record(GfxCall call);
  void Blend(Image& dst, int x, int y, Color c);
  void Put(Image& dst, int x, int y, Color c);

  int width_, height_;
  Image window_;
  Image presented_;
  std::map<uint32_t, Image> textures_;
  std::map<uint32_t, Image> surfaces_;
  uint32_t next_id_ = 1;
  SurfaceId target_ = kWindow;
  std::optional<Rect> clip_;
  int texture_limit_ = -1;
  int present_count_ = 0;
  bool paint_ = true;
  std::vector<GfxCall> calls_;
};

}  // namespace platform
