#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/gfx_font.h"

namespace platform::sdl {
namespace {

constexpr int kMaxFaces = 16;
// Remembered widths; forgotten all at once when there are more.
constexpr size_t kWidthsLimit = 4096;

TTF_Font* OpenFace(const std::string& file, const std::string& face, int pixels) {
  TTF_Font* first = nullptr;
  for (int i = 0; i < kMaxFaces; ++i) {
    TTF_Font* f = TTF_OpenFontIndex(file.c_str(), pixels, i);
    if (!f) break;
    const char* family = TTF_FontFaceFamilyName(f);
    if (family && face == family) {
      if (first) TTF_CloseFont(first);
      return f;
    }
    if (!first)
      first = f;
    else
      TTF_CloseFont(f);
  }
  return first;  // the file's first face when the named one is absent
}

}  // namespace

Font::Font(const DisplayOptions& options) {
  if (TTF_Init() == 0) {
    ttf_ = true;
    face_ = OpenFace(options.font_file, options.font_face, options.font_pixels);
    fallback_ = TTF_OpenFont(options.fallback_font_file.c_str(), options.font_pixels);
  }
  // One pixel of leading, as the old 12-pixel system font had; the baseline sits two pixels
  // above the line's bottom so descenders stay inside the line.
  line_height_ = options.font_pixels + 1;
  baseline_ = options.font_pixels - 1;
}

Font::~Font() {
  if (face_) TTF_CloseFont(face_);
  if (fallback_) TTF_CloseFont(fallback_);
  if (ttf_) TTF_Quit();
}

// Splits a text into runs drawn by one face: the main face, or the fallback for glyphs it lacks.
std::vector<Font::Run> Font::Runs(std::string_view utf8) const {
  std::vector<Run> runs;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
    uint32_t cp = n == 1 ? b : b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
      if (i + k >= utf8.size() || (static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) {
        n = 1;
        cp = 0xFFFD;
        break;
      }
      cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    std::string_view ch = n == 1 && b >= 0x80 ? std::string_view("\xEF\xBF\xBD") : utf8.substr(i, n);
    TTF_Font* face = face_;
    if (!face || !TTF_GlyphIsProvided32(face, cp)) face = fallback_ ? fallback_ : face_;
    if (!runs.empty() && runs.back().face == face)
      runs.back().text += ch;
    else
      runs.push_back(Run{face, std::string(ch)});
    i += n;
  }
  return runs;
}

int Font::RunWidth(const Run& run) const {
  int w = 0, h = 0;
  if (run.face && TTF_SizeUTF8(run.face, run.text.c_str(), &w, &h) == 0) return w;
  return line_height_ / 2 * static_cast<int>(run.text.size());
}

Size Font::Measure(std::string_view utf8) {
  std::string key(utf8);
  if (auto it = widths_.find(key); it != widths_.end()) return Size{it->second, line_height_};
  int w = 0;
  for (const Run& run : Runs(utf8)) w += RunWidth(run);
  if (widths_.size() >= kWidthsLimit) widths_.clear();
  widths_.emplace(std::move(key), w);
  return Size{w, line_height_};
}

std::vector<Font::Piece> Font::Render(std::string_view utf8) {
  std::vector<Piece> pieces;
  int pen = 0;
  for (const Run& run : Runs(utf8)) {
    Piece p;
    p.x = pen;
    p.y = baseline_ - (run.face ? TTF_FontAscent(run.face) : baseline_);
    int advance = RunWidth(run);
    if (run.face) {
      p.glyphs = TTF_RenderUTF8_Blended(run.face, run.text.c_str(), SDL_Color{255, 255, 255, 255});
      if (p.glyphs) advance = p.glyphs->w;
    }
    pieces.push_back(p);
    pen += advance;
  }
  return pieces;
}

}  // namespace platform::sdl
