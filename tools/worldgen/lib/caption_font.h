#pragma once
// Chinese captions for generated pictures (buttons), drawn with the bitmap strikes of the
// font the game writes its texts with, so a caption looks like the rest of the interface.
// The font is found through fontconfig by its family name, never by a path (Windows, which has
// no fontconfig, looks for that family in the fonts folder beside the program).
#include <memory>
#include <string_view>

#include "canvas.h"

namespace worldgen {

class CaptionFont {
 public:
  // Looks the font up and opens it at its 12-pixel bitmap size; Ready() tells whether that
  // worked.
  CaptionFont();
  ~CaptionFont();
  CaptionFont(const CaptionFont&) = delete;
  CaptionFont& operator=(const CaptionFont&) = delete;

  bool Ready() const;
  // Height of a caption line in pixels.
  static constexpr int kLineHeight = 12;
  // Width of `utf8` in pixels; 0 when not ready or a character has no glyph.
  int Width(std::string_view utf8);
  // Draws `utf8` with the top of its line at (x, y), every glyph pixel either on or off (no
  // blending, so no dark fringe is keyed out). False, with nothing drawn, when not ready or a
  // character has no glyph.
  bool Draw(Canvas& c, int x, int y, std::string_view utf8, Rgba colour);

 private:
  struct Face;
  std::unique_ptr<Face> face_;
};

}  // namespace worldgen
