#pragma once
// Picture files: the one decoder of every picture the game reads (both backends, the game's
// textures, the tools and the tests), and writing of screenshots as BMP. Decoding goes through
// SDL_image behind this SDL-free header, after the header has been checked against the size
// limits and the bytes present, so nothing is allocated for a picture the file cannot hold.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx.h"

namespace platform {

enum class ImageFormat : uint8_t { Unknown, Bmp, Tga, Png };

// Format recognised from the first bytes ("BM", the PNG signature, else a plausible TGA header).
ImageFormat SniffImageFormat(std::string_view bytes);

// Decodes BMP (1, 4, 8, 16, 24, 32 bits, uncompressed, RLE8/RLE4 or with channel masks,
// bottom-up or top-down), TGA (true colour, 8-bit grey or colour-mapped with up to 256 entries,
// raw or RLE, rows from the top or the bottom) and PNG. False (and `out` emptied) on anything
// else, on a picture over 16384 pixels a side or 64 M pixels, on uncompressed data cut short,
// and on compressed data too short to describe the picture. Alpha is 255 unless the file has it.
bool DecodeImage(std::string_view bytes, Image& out);

// Black (0,0,0) pixels become fully transparent; others keep their colour and alpha.
void KeyOutBlack(Image& image);
// Each channel of `a` times the same of `b`, rounded (a texture's pixel under a sprite's colour).
inline Color Modulate(Color a, Color b) {
  const auto mul = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x * y + 127) / 255); };
  return Color{mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b), mul(a.a, b.a)};
}
// The colour every pixel shares, if they do (none for an empty image).
std::optional<Color> UniformColour(const Image& image);
// DecodeImage, then KeyOutBlack where the keying asks for it: a texture's pixels.
bool DecodeTexture(std::string_view bytes, Keying keying, Image& out);

// 24-bit bottom-up BMP bytes of an image (alpha dropped). Empty for an empty image.
std::string EncodeBmp(const Image& image);
// Writes EncodeBmp(image) to a file atomically; false when it cannot be written or is empty.
bool SaveBmp(const Image& image, const std::filesystem::path& file);

// Scales an image to w x h by nearest sample (the surfaces' "scaled to fit" load).
Image ScaleNearest(const Image& image, int w, int h);

}  // namespace platform
