// BMP and TGA writers, raw and run-length.
#include "image_codecs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <map>

namespace worldgen {
namespace {

// Turns a Canvas into the complete bytes of a BMP or TGA file, held in a std::string. EncodeImage
// picks the writer; the BMP writers build their headers with the little-endian Put16 and Put32,
// while the TGA writers patch single header bytes. BMP rows go out bottom first and TGA rows top
// first. In every format a pixel with alpha 0 is written as black, whatever colour it still holds.
// EncodeBmpRle8 hands over to EncodeBmp24 when its palette overflows, and EncodeTga32Rle borrows
// its header from EncodeTga32.
void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

}  // namespace

std::string EncodeBmp24(const Canvas& c) {
  const int w = c.Width(), h = c.Height();
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 has 15 bytes of pixels and takes
  // 16.
  const size_t row = ((static_cast<size_t>(w) * 3 + 3) / 4) * 4;
  const uint32_t data_size = static_cast<uint32_t>(row * h);
  std::string s;
  s.reserve(54 + data_size);
  s += "BM";
  // 54 is the 14-byte file header plus the 40-byte info header, and so also the offset of the
  // pixels written below.
  Put32(s, 54 + data_size);
  Put32(s, 0);
  Put32(s, 54);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(w));
  Put32(s, static_cast<uint32_t>(h));
  Put16(s, 1);
  Put16(s, 24);
  Put32(s, 0);
  Put32(s, data_size);
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, 0);
  Put32(s, 0);
  // A positive height in the header means the bottom row is stored first.
  for (int y = h - 1; y >= 0; --y) {
    size_t written = 0;
    for (int x = 0; x < w; ++x) {
      const Rgba p = c.At(x, y);
      const bool clear = p.a == 0;
      s.push_back(static_cast<char>(clear ? 0 : p.b));
      s.push_back(static_cast<char>(clear ? 0 : p.g));
      s.push_back(static_cast<char>(clear ? 0 : p.r));
      written += 3;
    }
    while (written++ < row) s.push_back('\0');
  }
  return s;
}

std::string EncodeTga32(const Canvas& c) {
  // Fields not set below stay 0, which means no image ID and no colour map.
  std::string s(18, '\0');
  s[2] = 2;
  s[12] = static_cast<char>(c.Width() & 0xFF);
  s[13] = static_cast<char>((c.Width() >> 8) & 0xFF);
  s[14] = static_cast<char>(c.Height() & 0xFF);
  s[15] = static_cast<char>((c.Height() >> 8) & 0xFF);
  s[16] = 32;
  s[17] = 0x28;  // top-left origin, 8 alpha bits
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) {
      const Rgba p = c.At(x, y);
      const bool clear = p.a == 0;
      s.push_back(static_cast<char>(clear ? 0 : p.b));
      s.push_back(static_cast<char>(clear ? 0 : p.g));
      s.push_back(static_cast<char>(clear ? 0 : p.r));
      s.push_back(static_cast<char>(p.a));
    }
  return s;
}

std::string EncodeBmpRle8(const Canvas& c) {
  auto key = [](Rgba p) {
    // Transparent pixels share key 0 with opaque black, so both use one palette entry.
    if (p.a == 0) return 0u;
    return (static_cast<uint32_t>(p.r) << 16) | (static_cast<uint32_t>(p.g) << 8) | p.b;
  };
  // Palette index of every pixel; pictures with few colours repeat the last one found.
  std::map<uint32_t, uint8_t> index;
  std::vector<Rgba> colours;
  std::vector<uint8_t> indices(c.Pixels().size());
  // Real keys fit in 24 bits, so this value matches none and the first pixel is sure to be looked
  // up.
  uint32_t last_key = 0xFFFFFFFFu;
  uint8_t last_index = 0;
  for (size_t i = 0; i < c.Pixels().size(); ++i) {
    const uint32_t k = key(c.Pixels()[i]);
    if (k != last_key) {
      auto it = index.find(k);
      if (it == index.end()) {
        // A 257th colour has no index in a byte, so the caller gets a 24-bit file instead.
        if (colours.size() == 256) return EncodeBmp24(c);
        it = index.emplace(k, static_cast<uint8_t>(colours.size())).first;
        colours.push_back(c.Pixels()[i].a == 0 ? Rgba{0, 0, 0, 255} : c.Pixels()[i]);
      }
      last_key = k;
      last_index = it->second;
    }
    indices[i] = last_index;
  }
  const int w = c.Width();
  std::string data;
  for (int y = c.Height() - 1; y >= 0; --y) {
    const uint8_t* row = &indices[static_cast<size_t>(y) * w];
    int x = 0;
    while (x < w) {
      // A count byte of 0 introduces an escape code, so runs are 1 to 255 long and a lone pixel is
      // a run of 1. A row of 300 equal pixels becomes runs of 255 and 45.
      int run = 1;
      while (x + run < w && run < 255 && row[x + run] == row[x]) ++run;
      data.push_back(static_cast<char>(run));
      data.push_back(static_cast<char>(row[x]));
      x += run;
    }
    data.push_back('\0');
    data.push_back('\0');  // end of line
  }
  data.push_back('\0');
  data.push_back('\1');  // end of bitmap
  const uint32_t palette_bytes = static_cast<uint32_t>(colours.size() * 4);
  std::string s;
  s += "BM";
  // The palette sits between headers and pixels, so it moves the pixel offset: 3 colours take 12
  // bytes and the pixels start at 66. The run data is built first because its size is needed here.
  Put32(s, 54 + palette_bytes + static_cast<uint32_t>(data.size()));
  Put32(s, 0);
  Put32(s, 54 + palette_bytes);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(c.Width()));
  Put32(s, static_cast<uint32_t>(c.Height()));
  Put16(s, 1);
  Put16(s, 8);
  Put32(s, 1);  // RLE8
  Put32(s, static_cast<uint32_t>(data.size()));
  Put32(s, 2835);
  Put32(s, 2835);
  Put32(s, static_cast<uint32_t>(colours.size()));
  Put32(s, 0);
  for (const Rgba& p : colours) {
    s.push_back(static_cast<char>(p.b));
    s.push_back(static_cast<char>(p.g));
    s.push_back(static_cast<char>(p.r));
    s.push_back('\0');
  }
  return s + data;
}

std::string EncodeTga32Rle(const Canvas& c) {
  // Takes the 18 header bytes of a 1 x 1 picture, then replaces the type and the dimensions.
  std::string s = EncodeTga32(Canvas(1, 1)).substr(0, 18);
  s[2] = 10;
  s[12] = static_cast<char>(c.Width() & 0xFF);
  s[13] = static_cast<char>((c.Width() >> 8) & 0xFF);
  s[14] = static_cast<char>(c.Height() & 0xFF);
  s[15] = static_cast<char>((c.Height() >> 8) & 0xFF);
  auto put_pixel = [&](Rgba p) {
    const bool clear = p.a == 0;
    s.push_back(static_cast<char>(clear ? 0 : p.b));
    s.push_back(static_cast<char>(clear ? 0 : p.g));
    s.push_back(static_cast<char>(clear ? 0 : p.r));
    s.push_back(static_cast<char>(p.a));
  };
  // Transparent pixels match even if their hidden colours differ, since put_pixel writes them
  // identically.
  auto same = [](Rgba a, Rgba b) { return (a.a == 0 && b.a == 0) || a == b; };
  // Runs never cross a row, as some readers expect.
  for (int y = 0; y < c.Height(); ++y) {
    int x = 0;
    while (x < c.Width()) {
      // The packet byte keeps length - 1 in its low 7 bits, so 128 is the limit; a run of 5 is
      // written as 0x84.
      int run = 1;
      while (x + run < c.Width() && run < 128 && same(c.At(x + run, y), c.At(x, y))) ++run;
      if (run >= 2) {
        s.push_back(static_cast<char>(0x80 | (run - 1)));
        put_pixel(c.At(x, y));
        x += run;
        continue;
      }
      // Gathers unlike pixels and stops before the next equal pair, leaving it to a run packet.
      // For A B C C, raw ends at 2: the packet byte is 0x01 followed by A and B, and the next
      // round writes C C as a run.
      int raw = 1;
      while (x + raw < c.Width() && raw < 128 &&
             !(x + raw + 1 < c.Width() && same(c.At(x + raw, y), c.At(x + raw + 1, y))))
        ++raw;
      s.push_back(static_cast<char>(raw - 1));
      for (int k = 0; k < raw; ++k) put_pixel(c.At(x + k, y));
      x += raw;
    }
  }
  return s;
}

std::string EncodeImage(const Canvas& c, ImageFormat format) {
  switch (format) {
    case ImageFormat::Bmp: return EncodeBmp24(c);
    case ImageFormat::BmpRle8: return EncodeBmpRle8(c);
    case ImageFormat::Tga: return EncodeTga32(c);
    case ImageFormat::TgaRle: return EncodeTga32Rle(c);
  }
  return {};
}

}  // namespace worldgen
