#pragma once
// A 5 x 7 pixel font (digits, capital letters, a few signs) for text drawn into pictures.
#include <string_view>

#include "canvas.h"

namespace worldgen {

// Draws `text` with its top-left at (x, y), each font pixel a `scale` x `scale` square;
// unknown characters leave a gap. Returns the width drawn.
int DrawPixelText(Canvas& c, int x, int y, std::string_view text, Rgba colour, int scale = 1);
// Width of `text` at `scale` (6 font pixels per character less the last gap).
int PixelTextWidth(std::string_view text, int scale = 1);

}  // namespace worldgen
