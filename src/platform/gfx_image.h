#pragma once
// Image files without any graphics library: the one decoder of every picture the game reads
// (both backends, the game's textures and the tests), and writing of screenshots as BMP. It
// runs where no graphics library may be linked (the headless game, fuzzing), and it is bounded:
// sizes are checked against the header and the data present before anything is allocated.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/gfx.h"

namespace platform {

enum class ImageFormat : uint8_t { Unknown, Bmp, Tga, Png };

// Format recognised from the first bytes ("BM", the PNG signature, else a plausible TGA header).
ImageFormat SniffImageFormat(std::string_view bytes);

// Decodes BMP (1, 4, 8, 16, 24, 32 bits, uncompressed or RLE8/RLE4, bottom-up or top-down) and
// TGA (true colour, grey or colour-mapped, raw or RLE). Never reads outside `bytes`; false (and
// `out` emptied) on anything it cannot decode, including PNG, on a picture over 16384 pixels a
// side or 64 M pixels, on uncompressed data less than half present, and on run-length data too
// short to describe the picture. Alpha is 255 unless the file has it.
bool DecodeImage(std::string_view bytes, Image& out);

// Black (0,0,0) pixels become fully transparent; others keep their colour and alpha.
void KeyOutBlack(Image& image);

// 24-bit bottom-up BMP bytes of an image (alpha dropped). Empty for an empty image.
std::string EncodeBmp(const Image& image);
// Writes EncodeBmp(image) to a file atomically; false when it cannot be written or is empty.
bool SaveBmp(const Image& image, const std::filesystem::path& file);

// Scales an image to w x h by nearest sample (the surfaces' "scaled to fit" load).
Image ScaleNearest(const Image& image, int w, int h);

}  // namespace platform
