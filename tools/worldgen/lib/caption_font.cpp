// FreeType renders, fontconfig finds the file (on Windows the programs bring it along).
#include "caption_font.h"

#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

#ifdef _WIN32
#include "platform/paths.h"
#endif

namespace worldgen {

namespace {

// The sharp face of the game's font carries hand-tuned bitmaps at 12 pixels.
constexpr const char* kFamily = "WenQuanYi Zen Hei Sharp";
// Draw puts a glyph's top row at y + 10 - bitmap_top, so a glyph rising 10 pixels above the
// baseline starts exactly at y.
constexpr int kAscent = 10;  // baseline below the line's top

// The code points of a UTF-8 text; a broken sequence gives U+FFFD.
std::vector<uint32_t> CodePoints(std::string_view s) {
  std::vector<uint32_t> out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // n is the number of continuation bytes the lead byte announces: 0xE4 >> 4 is 14, so two
    // follow. A continuation byte in lead position gives -1.
    const int n = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // The last announced byte must lie inside the text; this is tested before the loop reads any
    // of them.
    bool ok = n >= 0 && i + static_cast<size_t>(n) < s.size();
    for (int k = 1; ok && k <= n; ++k) ok = (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0xC0) == 0x80;
    if (!ok) {
      out.push_back(0xFFFD);
      // Only one byte is skipped, so decoding picks up again at the next valid lead byte.
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte, 0x0F for n = 2. E4 B8 AD goes 0x4, 0x138,
    // 0x4E2D.
    uint32_t cp = n == 0 ? b : (b & (0x3Fu >> n));
    for (int k = 1; k <= n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3Fu);
    out.push_back(cp);
    i += static_cast<size_t>(n) + 1;
  }
  return out;
}

// An empty path means not found; `index` selects the face inside a collection file.
struct FontFile {
  std::string path;
  int index = 0;
};

#ifdef _WIN32
// Windows has no fontconfig: the font is the one shipped in the programs' fonts folder, and the
// face is picked by its family name. Empty when it is missing or has no such face.
FontFile FindFamily(const char* family) {
  FontFile found;
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return found;
  const std::string file = platform::PathToUtf8(platform::ExecutableFolder() / "fonts" / "wqy-zenhei.ttc");
  // The real number of faces is known only once the first has been opened, so the loop starts with
  // 1 and takes the count from there.
  FT_Long faces = 1;
  for (FT_Long i = 0; i < faces && found.path.empty(); ++i) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), i, &face) != 0) break;
    faces = face->num_faces;
    if (face->family_name != nullptr && std::string_view(face->family_name) == family) {
      found.path = file;
      found.index = static_cast<int>(i);
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return found;
}
#else
// The file and face index fontconfig holds for the family; empty when it only offers a
// substitute of another family.
FontFile FindFamily(const char* family) {
  FontFile found;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return found;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  // Fontconfig expects both substitutions on the pattern before FcFontMatch.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match != nullptr) {
    // FcFontMatch offers the nearest font even when the family is not installed, so the result
    // counts only if one of its family names, of which a font may carry several, is the one asked
    // for.
    bool same_family = false;
    FcChar8* name = nullptr;
    for (int k = 0; FcPatternGetString(match, FC_FAMILY, k, &name) == FcResultMatch; ++k)
      same_family = same_family || std::string_view(reinterpret_cast<const char*>(name)) == family;
    FcChar8* file = nullptr;
    int index = 0;
    if (same_family && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) {
      // The string belongs to `match`, so it is copied before the pattern is destroyed.
      found.path = reinterpret_cast<const char*>(file);
      found.index = index;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}
#endif

}  // namespace

// Owns both FreeType handles. The face goes before the library that made it, and null handles are
// skipped so a half-finished opening can be cleaned up too.
struct CaptionFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ~Face() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

CaptionFont::CaptionFont() {
  const FontFile file = FindFamily(kFamily);
  if (file.path.empty()) return;
  // `f` stays local until the library, the face and the size have all succeeded; on an early
  // return its destructor frees what was opened and face_ stays null, which is what Ready()
  // reports.
  auto f = std::make_unique<Face>();
  if (FT_Init_FreeType(&f->library) != 0 || FT_New_Face(f->library, file.path.c_str(), file.index, &f->face) != 0 ||
      FT_Set_Pixel_Sizes(f->face, 0, kLineHeight) != 0)
    return;
  face_ = std::move(f);
}

// Defined here because unique_ptr needs the complete Face to delete it, and the header only
// declares that type.
CaptionFont::~CaptionFont() = default;

bool CaptionFont::Ready() const { return face_ != nullptr; }

int CaptionFont::Width(std::string_view utf8) {
  if (!Ready()) return 0;
  int w = 0;
  for (uint32_t cp : CodePoints(utf8)) {
    if (FT_Get_Char_Index(face_->face, cp) == 0 || FT_Load_Char(face_->face, cp, FT_LOAD_DEFAULT) != 0) return 0;
    // Advances are in 1/64 pixel: 768 >> 6 is 12. An empty text also gives 0, the same value as a
    // failure.
    w += static_cast<int>(face_->face->glyph->advance.x >> 6);
  }
  return w;
}

bool CaptionFont::Draw(Canvas& c, int x, int y, std::string_view utf8, Rgba colour) {
  if (!Ready()) return false;
  const std::vector<uint32_t> cps = CodePoints(utf8);
  // All characters are looked up before the first is drawn, so a missing glyph leaves the canvas
  // untouched instead of half a caption.
  for (uint32_t cp : cps)
    if (FT_Get_Char_Index(face_->face, cp) == 0) return false;
  int pen = x;
  for (uint32_t cp : cps) {
    if (FT_Load_Char(face_->face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
    // FreeType reuses this one slot for every character, so the bitmap must be copied out before
    // the next load.
    const FT_GlyphSlot g = face_->face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
      // `pitch` is the signed distance between rows in bytes, padding included, hence the signed
      // cast of `row`.
      const unsigned char* line = bm.buffer + static_cast<long>(row) * bm.pitch;
      for (unsigned col = 0; col < bm.width; ++col) {
        // One-bit rows pack eight pixels per byte with the leftmost in the highest bit: column 10
        // is byte 1, mask 0x20. Other bitmaps are read as one byte per pixel and cut at half.
        const bool on =
            bm.pixel_mode == FT_PIXEL_MODE_MONO ? (line[col / 8] & (0x80 >> (col % 8))) != 0 : line[col] >= 128;
        if (on)
          c.Plot(pen + g->bitmap_left + static_cast<int>(col), y + kAscent - g->bitmap_top + static_cast<int>(row),
                 colour);
      }
    }
    pen += static_cast<int>(g->advance.x >> 6);
  }
  return true;
}

}  // namespace worldgen
