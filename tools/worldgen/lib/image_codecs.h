#pragma once
// Image files of the data folder: writers for 24-bit BMP, 8-bit run-length BMP (few colours,
// such as minimaps) and 32-bit TGA, raw or run-length (packs of sprites). Transparent pixels
// are written as black, which the game keys out.
#include <string>
#include <string_view>

#include "canvas.h"

namespace worldgen {

enum class ImageFormat { Bmp, BmpRle8, Tga, TgaRle };

// A 24-bit bottom-up BMP file (alpha dropped; transparent pixels become black).
std::string EncodeBmp24(const Canvas& c);
// A 32-bit uncompressed top-left-origin TGA file with alpha (transparent pixels black, alpha 0).
std::string EncodeTga32(const Canvas& c);
// An 8-bit palette BMP compressed with runs (RLE8); a 24-bit BMP when the picture has more
// than 256 colours.
std::string EncodeBmpRle8(const Canvas& c);
// A 32-bit run-length TGA file (type 10) with alpha.
std::string EncodeTga32Rle(const Canvas& c);
// The file bytes of `c` in `format`.
std::string EncodeImage(const Canvas& c, ImageFormat format);

}  // namespace worldgen
