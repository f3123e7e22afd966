#pragma once
// The game font for the SDL drawing services: the CJK face, with a fallback face for the
// glyphs it lacks. Names SDL types only by forward declaration.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/gfx.h"
#include "platform/window_sdl.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace platform::sdl {

class Font {
 public:
  explicit Font(const DisplayOptions& options);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Height of one line: the glyphs' pixels and one pixel of leading.
  int LineHeight() const { return line_height_; }
  // Width and height of a one-line text; widths are remembered, as the same texts are
  // measured again every frame.
  Size Measure(std::string_view utf8);

  // One run of a line drawn by one face: white glyphs whose alpha is their coverage (null for
  // a run without a face or without ink), its left edge from the line's start and its top
  // from the line's top.
  struct Piece {
    SDL_Surface* glyphs = nullptr;
    int x = 0, y = 0;
  };
  // The runs of a line, rendered; the caller frees the surfaces (SDL_FreeSurface).
  std::vector<Piece> Render(std::string_view utf8);

 private:
  struct Run {
    TTF_Font* face = nullptr;
    std::string text;
  };
  std::vector<Run> Runs(std::string_view utf8) const;
  int RunWidth(const Run& run) const;

  bool ttf_ = false;
  TTF_Font* face_ = nullptr;
  TTF_Font* fallback_ = nullptr;
  int line_height_ = 13;
  int baseline_ = 11;
  std::unordered_map<std::string, int> widths_;
};

}  // namespace platform::sdl
