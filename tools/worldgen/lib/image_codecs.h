#pragma once
// Image files of the data folder: writers for 24-bit BMP, 32-bit uncompressed TGA and RGBA PNG,
// and a reader for the check that decodes what those formats commonly hold. Transparent pixels
// are written as black, which the game keys out.
#include <optional>
#include <string>
#include <string_view>

#include "canvas.h"

namespace worldgen {

enum class ImageFormat { Bmp, Tga, Png };

// A 24-bit bottom-up BMP file (alpha dropped; transparent pixels become black).
std::string EncodeBmp24(const Canvas& c);
// A 32-bit uncompressed top-left-origin TGA file with alpha (transparent pixels black, alpha 0).
std::string EncodeTga32(const Canvas& c);
// An 8-bit RGBA PNG file (transparent pixels black, alpha 0), zlib-compressed.
std::string EncodePng(const Canvas& c);
// The file bytes of `c` in `format`.
std::string EncodeImage(const Canvas& c, ImageFormat format);

// Decodes BMP (uncompressed 24/32-bit, 8-bit palette), TGA (types 2 and 10, 24/32-bit) and PNG
// (8-bit grey, RGB, RGBA, palette; not interlaced). `hint` picks TGA, which has no signature;
// BMP and PNG are recognised by their signature whatever the hint. On failure `error` says why.
std::optional<Canvas> DecodeImage(std::string_view bytes, ImageFormat hint, std::string* error);

// The format a file name's extension suggests (".tga" -> Tga, ".png" -> Png, else Bmp).
ImageFormat FormatForName(std::string_view name);

}  // namespace worldgen
