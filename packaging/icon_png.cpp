// icon_png: turns one picture of the demo world into the desktop icon, a square PNG of the
// given size (nearest-sample scaling keeps the pixel art sharp, black becomes transparent as
// in the game's sprites). Desktop environments read PNG, the world holds BMP and TGA.
//
//   icon_png IN.bmp SIZE OUT.png
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/gfx_image.h"
#include "platform/paths.h"

namespace {

void Be32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void Chunk(std::string& png, std::string_view type, std::string_view data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  std::string body(type);
  body.append(data);
  png.append(body);
  Be32(png, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// An 8-bit RGBA PNG; empty when compression fails.
std::string EncodePng(const platform::Image& image) {
  std::string rows;
  for (int y = 0; y < image.height; ++y) {
    rows.push_back('\0');  // no filter
    for (int x = 0; x < image.width; ++x) {
      const platform::Color c = image.At(x, y);
      rows.append({static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b), static_cast<char>(c.a)});
    }
  }
  uLongf packed_size = compressBound(static_cast<uLong>(rows.size()));
  std::string packed(packed_size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packed_size, reinterpret_cast<const Bytef*>(rows.data()),
                static_cast<uLong>(rows.size()), Z_BEST_COMPRESSION) != Z_OK)
    return {};
  packed.resize(packed_size);

  std::string header;
  Be32(header, static_cast<uint32_t>(image.width));
  Be32(header, static_cast<uint32_t>(image.height));
  header.append({8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
  std::string png("\x89PNG\r\n\x1a\n", 8);
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", packed);
  Chunk(png, "IEND", {});
  return png;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: icon_png IN SIZE OUT.png\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  std::string bytes;
  platform::Image image;
  if (size < 1 || size > 1024 || !platform::ReadWholeFile(argv[1], bytes) || !platform::DecodeImage(bytes, image)) {
    std::fprintf(stderr, "icon_png: cannot read the picture %s (or bad size %s)\n", argv[1], argv[2]);
    return 1;
  }
  platform::KeyOutBlack(image);
  const std::string png = EncodePng(platform::ScaleNearest(image, size, size));
  if (png.empty() || !platform::WriteFileAtomic(argv[3], png)) {
    std::fprintf(stderr, "icon_png: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
