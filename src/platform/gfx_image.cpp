#include "platform/gfx_image.h"

#include <algorithm>
#include <cstring>

#include "platform/paths.h"

namespace platform {
namespace {

// Pictures beyond this are refused: no game image comes near it, and a forged header must not
// make us allocate gigabytes.
constexpr int kMaxSide = 16384;
constexpr long long kMaxPixels = 64LL * 1024 * 1024;

// Bounds-checked little-endian reads over the input bytes.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : d_(data) {}
  size_t size() const { return d_.size(); }
  bool Has(size_t pos, size_t n) const { return pos <= d_.size() && n <= d_.size() - pos; }
  uint8_t U8(size_t pos) const { return Has(pos, 1) ? static_cast<uint8_t>(d_[pos]) : 0; }
  uint16_t U16(size_t pos) const { return static_cast<uint16_t>(U8(pos) | (U8(pos + 1) << 8)); }
  uint32_t U32(size_t pos) const {
    return static_cast<uint32_t>(U16(pos)) | (static_cast<uint32_t>(U16(pos + 2)) << 16);
  }
  int32_t I32(size_t pos) const { return static_cast<int32_t>(U32(pos)); }

 private:
  std::string_view d_;
};

// Run-length data describes at most this many pixels per byte (a TGA packet: 128 pixels from
// two bytes; a BMP pair 255, plus escapes that skip); a header promising more is forged.
constexpr long long kMaxRlePixelsPerByte = 1024;

bool SizeAcceptable(long long w, long long h) {
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// Checked before a picture is allocated. Uncompressed pixel data must be at least half there (a
// file cut short keeps what it has, the rest black)...
bool RawDataPresent(size_t available, long long needed) { return needed <= 2 * static_cast<long long>(available); }

// ...and run-length data must be able to describe the picture at all.
bool RleDataCanDescribe(size_t available, long long pixels) {
  return pixels <= static_cast<long long>(available) * kMaxRlePixelsPerByte;
}

size_t Remaining(const Bytes& b, size_t from) { return from < b.size() ? b.size() - from : 0; }

void Allocate(Image& out, int w, int h) {
  out.width = w;
  out.height = h;
  out.pixels.assign(static_cast<size_t>(w) * h, Color{0, 0, 0, 255});
}

// Value of a masked channel scaled to 0..255.
uint8_t MaskedChannel(uint32_t v, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const uint64_t m = mask >> shift;
  const uint64_t x = (v >> shift) & m;
  return static_cast<uint8_t>((x * 255u + m / 2) / m);
}

// ---- BMP -----------------------------------------------------------------------------------

struct BmpHeader {
  long long width = 0, height = 0;
  bool top_down = false;
  int bpp = 0;
  uint32_t compression = 0;
  uint32_t masks[4] = {0, 0, 0, 0};  // r, g, b, a
  std::vector<Color> palette;
  size_t pixel_offset = 0;
};

bool ReadBmpHeader(const Bytes& b, BmpHeader& h) {
  if (!b.Has(0, 26) || b.U8(0) != 'B' || b.U8(1) != 'M') return false;
  h.pixel_offset = b.U32(10);
  const uint32_t info = b.U32(14);
  size_t palette_at = 14 + static_cast<size_t>(info);
  int entry = 4;
  uint32_t colours_used = 0;
  if (info == 12) {  // OS/2 core header
    h.width = b.U16(18);
    h.height = static_cast<int16_t>(b.U16(20));
    h.bpp = b.U16(24);
    entry = 3;
  } else if (info >= 40 && b.Has(14, info)) {
    h.width = b.I32(18);
    h.height = b.I32(22);
    h.bpp = b.U16(28);
    h.compression = b.U32(30);
    colours_used = b.U32(46);
    if (h.compression == 3 || h.compression == 6) {
      // Masks follow a plain 40-byte header, or sit inside the larger headers.
      const size_t at = 54;
      if (!b.Has(at, h.compression == 6 ? 16 : 12)) return false;
      h.masks[0] = b.U32(at);
      h.masks[1] = b.U32(at + 4);
      h.masks[2] = b.U32(at + 8);
      if (h.compression == 6 || info >= 56) h.masks[3] = b.U32(at + 12);
      if (info == 40) palette_at += h.compression == 6 ? 16 : 12;
    }
  } else {
    return false;
  }
  if (h.height < 0) {
    h.top_down = true;
    h.height = -h.height;
  }
  if (!SizeAcceptable(h.width, h.height)) return false;
  if (h.bpp <= 8) {
    if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8) return false;
    size_t count = colours_used ? colours_used : (1u << h.bpp);
    count = std::min<size_t>(count, 256);
    for (size_t i = 0; i < count; ++i) {
      size_t at = palette_at + i * entry;
      if (!b.Has(at, 3)) break;
      h.palette.push_back(Color{b.U8(at + 2), b.U8(at + 1), b.U8(at), 255});
    }
    if (h.palette.empty()) return false;
  }
  return true;
}

Color PaletteColour(const BmpHeader& h, unsigned index) {
  return index < h.palette.size() ? h.palette[index] : Color{0, 0, 0, 255};
}

bool DecodeBmpRaw(const Bytes& b, const BmpHeader& h, Image& out) {
  if (h.bpp != 1 && h.bpp != 4 && h.bpp != 8 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32) return false;
  const size_t stride = ((static_cast<size_t>(h.width) * h.bpp + 31) / 32) * 4;
  uint32_t masks[4] = {h.masks[0], h.masks[1], h.masks[2], h.masks[3]};
  if (!RawDataPresent(Remaining(b, h.pixel_offset), static_cast<long long>(stride) * h.height)) return false;
  if (h.compression == 0) {
    if (h.bpp == 16) { masks[0] = 0x7C00; masks[1] = 0x03E0; masks[2] = 0x001F; masks[3] = 0; }
    if (h.bpp == 32) { masks[0] = 0xFF0000; masks[1] = 0xFF00; masks[2] = 0xFF; masks[3] = 0; }
  }
  Allocate(out, static_cast<int>(h.width), static_cast<int>(h.height));
  bool any_alpha = false;
  for (int row = 0; row < out.height; ++row) {
    const size_t line = h.pixel_offset + static_cast<size_t>(row) * stride;
    const int y = h.top_down ? row : out.height - 1 - row;
    for (int x = 0; x < out.width; ++x) {
      Color c{0, 0, 0, 255};
      switch (h.bpp) {
        case 1: c = PaletteColour(h, (b.U8(line + x / 8) >> (7 - x % 8)) & 1); break;
        case 4: c = PaletteColour(h, (b.U8(line + x / 2) >> (x % 2 ? 0 : 4)) & 15); break;
        case 8: c = PaletteColour(h, b.U8(line + x)); break;
        case 24: {
          size_t p = line + static_cast<size_t>(x) * 3;
          c = Color{b.U8(p + 2), b.U8(p + 1), b.U8(p), 255};
          break;
        }
        default: {  // 16 and 32 bits through masks
          uint32_t v = h.bpp == 16 ? b.U16(line + static_cast<size_t>(x) * 2)
                                   : b.U32(line + static_cast<size_t>(x) * 4);
          c = Color{MaskedChannel(v, masks[0]), MaskedChannel(v, masks[1]), MaskedChannel(v, masks[2]),
                    masks[3] ? MaskedChannel(v, masks[3]) : uint8_t{255}};
          if (masks[3] && c.a != 0) any_alpha = true;
        }
      }
      out.pixels[static_cast<size_t>(y) * out.width + x] = c;
    }
  }
  // An alpha mask whose every value is zero is a writer that did not mean alpha.
  if (masks[3] && !any_alpha)
    for (Color& c : out.pixels) c.a = 255;
  return true;
}

// RLE8 / RLE4: pairs of (count, index) with escapes for end of line, end of picture, delta
// and literal runs.
bool DecodeBmpRle(const Bytes& b, const BmpHeader& h, Image& out) {
  if ((h.compression == 1 && h.bpp != 8) || (h.compression == 2 && h.bpp != 4)) return false;
  if (!RleDataCanDescribe(Remaining(b, h.pixel_offset), h.width * h.height)) return false;
  Allocate(out, static_cast<int>(h.width), static_cast<int>(h.height));
  const bool four = h.compression == 2;
  size_t p = h.pixel_offset;
  // The column never passes the width: pixels beyond it are dropped without a loop over them,
  // so a forged run costs nothing and the counter cannot overflow.
  int x = 0, row = 0;
  auto put = [&](unsigned index) {
    if (x >= out.width) return;
    const int y = h.top_down ? row : out.height - 1 - row;
    out.pixels[static_cast<size_t>(y) * out.width + x] = PaletteColour(h, index);
    ++x;
  };
  while (b.Has(p, 2) && row < out.height) {
    const uint8_t count = b.U8(p), value = b.U8(p + 1);
    p += 2;
    if (count > 0) {
      for (int i = 0; i < count && x < out.width; ++i) put(four ? ((i % 2) ? value & 15 : value >> 4) : value);
    } else if (value == 0) {
      x = 0;
      ++row;
    } else if (value == 1) {
      break;
    } else if (value == 2) {
      if (!b.Has(p, 2)) break;
      x = std::min(out.width, x + b.U8(p));
      row += b.U8(p + 1);
      p += 2;
    } else {
      const size_t bytes = four ? (value + 1) / 2 : value;
      if (!b.Has(p, bytes)) break;
      for (int i = 0; i < value && x < out.width; ++i) {
        uint8_t v = b.U8(p + (four ? i / 2 : i));
        put(four ? ((i % 2) ? v & 15 : v >> 4) : v);
      }
      p += (bytes + 1) & ~size_t{1};  // literal runs are padded to whole words
    }
  }
  return true;
}

bool DecodeBmp(std::string_view data, Image& out) {
  Bytes b(data);
  BmpHeader h;
  if (!ReadBmpHeader(b, h)) return false;
  switch (h.compression) {
    case 0: case 3: case 6: return DecodeBmpRaw(b, h, out);
    case 1: case 2: return DecodeBmpRle(b, h, out);
    default: return false;
  }
}

// ---- TGA -----------------------------------------------------------------------------------

struct TgaHeader {
  int id_length = 0, map_type = 0, type = 0;
  int map_first = 0, map_length = 0, map_bits = 0;
  int width = 0, height = 0, bpp = 0, descriptor = 0;
};

TgaHeader ReadTgaHeader(const Bytes& b) {
  TgaHeader h;
  h.id_length = b.U8(0);
  h.map_type = b.U8(1);
  h.type = b.U8(2);
  h.map_first = b.U16(3);
  h.map_length = b.U16(5);
  h.map_bits = b.U8(7);
  h.width = b.U16(12);
  h.height = b.U16(14);
  h.bpp = b.U8(16);
  h.descriptor = b.U8(17);
  return h;
}

bool TgaPlausible(const Bytes& b) {
  if (!b.Has(0, 18)) return false;
  TgaHeader h = ReadTgaHeader(b);
  const int base = h.type & ~8;
  if (h.map_type > 1 || (base != 1 && base != 2 && base != 3)) return false;
  if (base == 1 && (h.map_type != 1 || h.bpp != 8)) return false;
  if (base == 2 && h.bpp != 15 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32) return false;
  if (base == 3 && h.bpp != 8 && h.bpp != 16) return false;
  if (h.map_type == 1 && h.map_bits != 15 && h.map_bits != 16 && h.map_bits != 24 && h.map_bits != 32)
    return false;
  return SizeAcceptable(h.width, h.height);
}

// One pixel value of `bits` bits at `p`.
Color TgaColour(const Bytes& b, size_t p, int bits, bool grey, int alpha_bits) {
  if (grey) {
    uint8_t v = b.U8(p);
    return Color{v, v, v, bits == 16 ? b.U8(p + 1) : uint8_t{255}};
  }
  switch (bits) {
    case 15:
    case 16: {
      uint16_t v = b.U16(p);
      uint8_t a = (bits == 16 && alpha_bits == 1) ? ((v & 0x8000) ? 255 : 0) : 255;
      return Color{MaskedChannel(v, 0x7C00), MaskedChannel(v, 0x03E0), MaskedChannel(v, 0x001F), a};
    }
    case 24: return Color{b.U8(p + 2), b.U8(p + 1), b.U8(p), 255};
    default: return Color{b.U8(p + 2), b.U8(p + 1), b.U8(p), b.U8(p + 3)};
  }
}

bool DecodeTga(std::string_view data, Image& out) {
  Bytes b(data);
  if (!TgaPlausible(b)) return false;
  const TgaHeader h = ReadTgaHeader(b);
  const int base = h.type & ~8;
  const bool rle = (h.type & 8) != 0;
  const bool grey = base == 3;
  const int alpha_bits = h.descriptor & 15;
  size_t p = 18 + static_cast<size_t>(h.id_length);
  std::vector<Color> map;
  if (h.map_type == 1) {
    const size_t entry = (h.map_bits + 7) / 8;
    for (int i = 0; i < h.map_length; ++i) map.push_back(TgaColour(b, p + i * entry, h.map_bits, false, alpha_bits));
    p += entry * h.map_length;
  }
  const size_t pixel_bytes = (h.bpp + 7) / 8;
  auto read_one = [&](size_t at) -> Color {
    if (base == 1) {
      int index = b.U8(at) - h.map_first;
      return (index >= 0 && index < static_cast<int>(map.size())) ? map[index] : Color{0, 0, 0, 255};
    }
    return TgaColour(b, at, h.bpp, grey, alpha_bits);
  };
  const long long pixels = static_cast<long long>(h.width) * h.height;
  if (rle ? !RleDataCanDescribe(Remaining(b, p), pixels)
          : !RawDataPresent(Remaining(b, p), pixels * static_cast<long long>(pixel_bytes))) {
    return false;
  }
  Allocate(out, h.width, h.height);
  const size_t total = static_cast<size_t>(pixels);
  // Pixels are placed as they are read (no second copy of the picture); a truncated file keeps
  // what it had and the rest stays black.
  const bool top = (h.descriptor & 0x20) != 0;
  const bool right = (h.descriptor & 0x10) != 0;
  size_t done = 0;
  auto place = [&](Color c) {
    const int sx = static_cast<int>(done % h.width), sy = static_cast<int>(done / h.width);
    const int x = right ? h.width - 1 - sx : sx;
    const int y = top ? sy : h.height - 1 - sy;
    out.pixels[static_cast<size_t>(y) * h.width + x] = c;
    ++done;
  };
  if (!rle) {
    for (; done < total && b.Has(p, pixel_bytes); p += pixel_bytes) place(read_one(p));
  } else {
    while (done < total && b.Has(p, 1)) {
      const uint8_t head = b.U8(p++);
      const size_t n = (head & 0x7F) + 1;
      if (head & 0x80) {
        if (!b.Has(p, pixel_bytes)) break;
        const Color c = read_one(p);
        p += pixel_bytes;
        for (size_t i = 0; i < n && done < total; ++i) place(c);
      } else {
        for (size_t i = 0; i < n && done < total && b.Has(p, pixel_bytes); ++i, p += pixel_bytes) place(read_one(p));
      }
    }
  }
  return true;
}

void PutU16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& s, uint32_t v) {
  PutU16(s, static_cast<uint16_t>(v & 0xFFFF));
  PutU16(s, static_cast<uint16_t>(v >> 16));
}

}  // namespace

ImageFormat SniffImageFormat(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return ImageFormat::Bmp;
  static constexpr char kPng[] = "\x89PNG\r\n\x1a\n";
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPng, 8) == 0) return ImageFormat::Png;
  if (TgaPlausible(Bytes(bytes))) return ImageFormat::Tga;
  return ImageFormat::Unknown;
}

bool DecodeImage(std::string_view bytes, Image& out) {
  out = Image{};
  bool ok = false;
  switch (SniffImageFormat(bytes)) {
    case ImageFormat::Bmp: ok = DecodeBmp(bytes, out); break;
    case ImageFormat::Tga: ok = DecodeTga(bytes, out); break;
    default: break;
  }
  if (!ok) out = Image{};
  return ok;
}

void KeyOutBlack(Image& image) {
  for (Color& c : image.pixels)
    if (c.r == 0 && c.g == 0 && c.b == 0) c.a = 0;
}

std::string EncodeBmp(const Image& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return {};
  const uint32_t stride = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
  const uint32_t data_size = stride * static_cast<uint32_t>(image.height);
  std::string s;
  s.reserve(54 + data_size);
  s += "BM";
  PutU32(s, 54 + data_size);
  PutU32(s, 0);
  PutU32(s, 54);
  PutU32(s, 40);
  PutU32(s, static_cast<uint32_t>(image.width));
  PutU32(s, static_cast<uint32_t>(image.height));
  PutU16(s, 1);
  PutU16(s, 24);
  PutU32(s, 0);
  PutU32(s, data_size);
  PutU32(s, 2835);  // 72 dpi
  PutU32(s, 2835);
  PutU32(s, 0);
  PutU32(s, 0);
  for (int y = image.height - 1; y >= 0; --y) {
    const size_t start = s.size();
    for (int x = 0; x < image.width; ++x) {
      const Color& c = image.pixels[static_cast<size_t>(y) * image.width + x];
      s.push_back(static_cast<char>(c.b));
      s.push_back(static_cast<char>(c.g));
      s.push_back(static_cast<char>(c.r));
    }
    s.append(stride - (s.size() - start), '\0');
  }
  return s;
}

bool SaveBmp(const Image& image, const std::filesystem::path& file) {
  std::string bytes = EncodeBmp(image);
  return !bytes.empty() && WriteFileAtomic(file, bytes);
}

Image ScaleNearest(const Image& image, int w, int h) {
  Image out;
  if (w <= 0 || h <= 0 || image.width <= 0 || image.height <= 0) return out;
  Allocate(out, w, h);
  for (int y = 0; y < h; ++y) {
    const int sy = static_cast<int>(static_cast<long long>(y) * image.height / h);
    for (int x = 0; x < w; ++x) {
      const int sx = static_cast<int>(static_cast<long long>(x) * image.width / w);
      out.pixels[static_cast<size_t>(y) * w + x] = image.pixels[static_cast<size_t>(sy) * image.width + sx];
    }
  }
  return out;
}

}  // namespace platform
