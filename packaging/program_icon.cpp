// program_icon: turns one picture of the demo world into the program's icon: a square PNG of the
// given size for the desktop, or a Windows .ico holding that size and the smaller ones Windows
// asks for (16, 32, 48), which the resource compiler puts into the .exe files. Nearest-sample
// scaling keeps the pixel art sharp; black becomes transparent as in the game's sprites.
//
//   program_icon IN.bmp SIZE OUT.png|OUT.ico
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx_image.h"
#include "platform/paths.h"

namespace {

void Be32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void Le16(std::string& out, uint32_t v) {
  for (int shift = 0; shift < 16; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void Le32(std::string& out, uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

void Chunk(std::string& png, std::string_view type, std::string_view data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  std::string body(type);
  body.append(data);
  png.append(body);
  Be32(png,
       static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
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

// One icon image as an .ico holds it: a 32-bit device-independent bitmap, bottom-up, whose
// header counts the height twice (colour rows, then the 1-bit mask rows), then the mask, in
// which a set bit marks a transparent pixel for the programs that ignore alpha.
std::string EncodeIcoImage(const platform::Image& image) {
  std::string dib;
  Le32(dib, 40);
  Le32(dib, static_cast<uint32_t>(image.width));
  Le32(dib, static_cast<uint32_t>(image.height * 2));
  Le16(dib, 1);                              // planes
  Le16(dib, 32);                             // bits per pixel
  for (int k = 0; k < 6; ++k) Le32(dib, 0);  // no compression, sizes and palette left out
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const platform::Color c = image.At(x, y);
      dib.append({static_cast<char>(c.b), static_cast<char>(c.g), static_cast<char>(c.r), static_cast<char>(c.a)});
    }
  }
  const int mask_row = (image.width + 31) / 32 * 4;
  for (int y = image.height - 1; y >= 0; --y) {
    std::string row(static_cast<size_t>(mask_row), '\0');
    for (int x = 0; x < image.width; ++x)
      if (image.At(x, y).a == 0) row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    dib.append(row);
  }
  return dib;
}

// An .ico of `picture` at each of `sizes` (at most 256), in that order.
std::string EncodeIco(const platform::Image& picture, const std::vector<int>& sizes) {
  std::vector<std::string> images;
  for (int size : sizes) images.push_back(EncodeIcoImage(platform::ScaleNearest(picture, size, size)));
  std::string ico;
  Le16(ico, 0);
  Le16(ico, 1);  // an icon, not a cursor
  Le16(ico, static_cast<uint32_t>(images.size()));
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (size_t k = 0; k < images.size(); ++k) {
    const uint32_t side = sizes[k] >= 256 ? 0 : static_cast<uint32_t>(sizes[k]);  // 0 stands for 256
    ico.append({static_cast<char>(side), static_cast<char>(side), 0, 0});         // no palette
    Le16(ico, 1);
    Le16(ico, 32);
    Le32(ico, static_cast<uint32_t>(images[k].size()));
    Le32(ico, offset);
    offset += static_cast<uint32_t>(images[k].size());
  }
  for (const std::string& image : images) ico.append(image);
  return ico;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: program_icon IN SIZE OUT.png|OUT.ico\n");
    return 2;
  }
  const int size = std::atoi(argv[2]);
  const std::string_view out = argv[3];
  const bool ico = EndsWith(out, ".ico");
  std::string bytes;
  platform::Image image;
  if (size < 1 || size > (ico ? 256 : 1024) || !platform::ReadWholeFile(argv[1], bytes) ||
      !platform::DecodeImage(bytes, image)) {
    std::fprintf(stderr, "program_icon: cannot read the picture %s (or bad size %s)\n", argv[1], argv[2]);
    return 1;
  }
  platform::KeyOutBlack(image);
  std::vector<int> sizes;
  for (int small : {16, 32, 48})
    if (small < size) sizes.push_back(small);
  sizes.push_back(size);
  const std::string bytes_out = ico ? EncodeIco(image, sizes) : EncodePng(platform::ScaleNearest(image, size, size));
  if (bytes_out.empty() || !platform::WriteFileAtomic(argv[3], bytes_out)) {
    std::fprintf(stderr, "program_icon: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
