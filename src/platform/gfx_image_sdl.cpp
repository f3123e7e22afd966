// Picture decoding for both backends and the tools: the header is checked against the size
// limits and the bytes actually present, and only then does SDL_image decode the picture, so a
// forged header cannot make it allocate more than the file can describe.
#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>

#include "platform/gfx_image.h"

namespace platform {
namespace {

// Pictures beyond this are refused: no game image comes near it, and a forged header must not
// make us allocate gigabytes.
constexpr long long kMaxSide = 16384;
constexpr long long kMaxPixels = 64LL * 1024 * 1024;
// Compressed data (BMP runs with their skips and early end, PNG's deflate) is taken to describe
// at most this many pixels per byte; a header promising more is forged.
constexpr long long kMaxPixelsPerCompressedByte = 1024;
// A TGA run packet is one count byte and one pixel, and covers at most this many pixels.
constexpr long long kTgaPixelsPerPacket = 128;

// Bounds-checked reads over the input bytes; zero past the end.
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
  uint32_t BigU32(size_t pos) const {
    return (static_cast<uint32_t>(U8(pos)) << 24) | (static_cast<uint32_t>(U8(pos + 1)) << 16) |
           (static_cast<uint32_t>(U8(pos + 2)) << 8) | U8(pos + 3);
  }

 private:
  std::string_view d_;
};

// What the header promises, once it has been found consistent with the file.
struct Layout {
  ImageFormat format = ImageFormat::Unknown;
  long long width = 0, height = 0;
};

bool SizeAcceptable(long long w, long long h) {
  return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

bool CompressedCanDescribe(long long pixels, size_t data_bytes) {
  return pixels <= static_cast<long long>(data_bytes) * kMaxPixelsPerCompressedByte;
}

// ---- BMP -----------------------------------------------------------------------------------

bool CheckBmp(const Bytes& b, Layout& layout) {
  if (!b.Has(0, 26) || b.U8(0) != 'B' || b.U8(1) != 'M') return false;
  const uint32_t info = b.U32(14);
  long long w = 0, h = 0;
  int bpp = 0;
  uint32_t compression = 0;
  if (info == 12) {  // OS/2 core header
    w = b.U16(18);
    h = b.U16(20);
    bpp = b.U16(24);
  } else if (info >= 40 && b.Has(14, info)) {
    w = b.I32(18);
    h = b.I32(22);
    bpp = b.U16(28);
    compression = b.U32(30);
  } else {
    return false;
  }
  if (h < 0) h = -h;  // top-down rows
  if (!SizeAcceptable(w, h)) return false;
  const uint32_t offset = b.U32(10);
  if (offset < 14 + info || offset > b.size()) return false;
  const size_t data = b.size() - offset;
  const long long stride = ((w * bpp + 31) / 32) * 4;
  switch (compression) {
    case 0:  // uncompressed: every row must be there
      if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
      if (stride * h > static_cast<long long>(data)) return false;
      break;
    case 3:  // channel masks
      if (bpp != 16 && bpp != 32) return false;
      if (stride * h > static_cast<long long>(data)) return false;
      break;
    case 1:  // RLE8
    case 2:  // RLE4
      if (bpp != (compression == 1 ? 8 : 4)) return false;
      if (!CompressedCanDescribe(w * h, data)) return false;
      break;
    default: return false;
  }
  layout = Layout{ImageFormat::Bmp, w, h};
  return true;
}

// ---- TGA -----------------------------------------------------------------------------------

struct TgaHeader {
  int id_length = 0, map_type = 0, type = 0;
  int map_length = 0, map_bits = 0;
  int width = 0, height = 0, bpp = 0, descriptor = 0;
};

TgaHeader ReadTgaHeader(const Bytes& b) {
  TgaHeader h;
  h.id_length = b.U8(0);
  h.map_type = b.U8(1);
  h.type = b.U8(2);
  h.map_length = b.U16(5);
  h.map_bits = b.U8(7);
  h.width = b.U16(12);
  h.height = b.U16(14);
  h.bpp = b.U8(16);
  h.descriptor = b.U8(17);
  return h;
}

// A TGA has no signature: a header is taken as one when its fields are those of a picture the
// decoder reads (colour-mapped 8 bits with a map of at most 256 entries, true colour, 8-bit
// grey; raw or run-length; rows from the left, top or bottom first).
bool TgaPlausible(const Bytes& b) {
  if (!b.Has(0, 18)) return false;
  const TgaHeader h = ReadTgaHeader(b);
  const int base = h.type & ~8;
  if (h.map_type > 1 || (base != 1 && base != 2 && base != 3)) return false;
  if (base == 1 && (h.map_type != 1 || h.bpp != 8 || h.map_length > 256)) return false;
  if (base == 2 && h.bpp != 15 && h.bpp != 16 && h.bpp != 24 && h.bpp != 32) return false;
  if (base == 3 && h.bpp != 8) return false;
  if (h.map_type == 1 && h.map_bits != 15 && h.map_bits != 16 && h.map_bits != 24 && h.map_bits != 32) return false;
  if (h.descriptor & 0xD0) return false;  // right-to-left rows and interleaving
  return SizeAcceptable(h.width, h.height);
}

bool CheckTga(const Bytes& b, Layout& layout) {
  if (!TgaPlausible(b)) return false;
  const TgaHeader h = ReadTgaHeader(b);
  const size_t map_bytes = h.map_type == 1 ? static_cast<size_t>(h.map_length) * ((h.map_bits + 7) / 8) : 0;
  const size_t offset = 18 + static_cast<size_t>(h.id_length) + map_bytes;
  if (offset > b.size()) return false;
  const long long data = static_cast<long long>(b.size() - offset);
  const long long pixel_bytes = (h.bpp + 7) / 8;
  const long long pixels = static_cast<long long>(h.width) * h.height;
  if (h.type & 8) {
    const long long packets = (data + pixel_bytes) / (1 + pixel_bytes);  // a last short packet counts
    if (pixels > packets * kTgaPixelsPerPacket) return false;
  } else if (pixels * pixel_bytes > data) {
    return false;
  }
  layout = Layout{ImageFormat::Tga, h.width, h.height};
  return true;
}

// ---- PNG -----------------------------------------------------------------------------------

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";

bool CheckPng(const Bytes& b, std::string_view bytes, Layout& layout) {
  // The signature, then the IHDR chunk (length 13) with width and height first.
  if (!b.Has(0, 33) || bytes.compare(8, 8, std::string_view("\0\0\0\x0dIHDR", 8)) != 0) return false;
  const long long w = b.BigU32(16), h = b.BigU32(20);
  if (!SizeAcceptable(w, h) || !CompressedCanDescribe(w * h, b.size())) return false;
  layout = Layout{ImageFormat::Png, w, h};
  return true;
}

bool CheckHeader(std::string_view bytes, Layout& layout) {
  const Bytes b(bytes);
  switch (SniffImageFormat(bytes)) {
    case ImageFormat::Bmp: return CheckBmp(b, layout);
    case ImageFormat::Tga: return CheckTga(b, layout);
    case ImageFormat::Png: return CheckPng(b, bytes, layout);
    default: return false;
  }
}

const char* SdlImageType(ImageFormat format) {
  switch (format) {
    case ImageFormat::Bmp: return "BMP";
    case ImageFormat::Tga: return "TGA";
    default: return "PNG";
  }
}

// The decoded surface as the game's RGBA pixels.
bool CopyPixels(SDL_Surface* loaded, Image& out) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  const bool locked = SDL_LockSurface(rgba) == 0;
  if (locked) {
    out.width = rgba->w;
    out.height = rgba->h;
    out.pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
      const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
      for (int x = 0; x < rgba->w; ++x) {
        const uint8_t* p = row + static_cast<size_t>(x) * 4;
        out.pixels[static_cast<size_t>(y) * rgba->w + x] = Color{p[0], p[1], p[2], p[3]};
      }
    }
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  return locked;
}

}  // namespace

ImageFormat SniffImageFormat(std::string_view bytes) {
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return ImageFormat::Bmp;
  if (bytes.size() >= 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0) return ImageFormat::Png;
  if (TgaPlausible(Bytes(bytes))) return ImageFormat::Tga;
  return ImageFormat::Unknown;
}

bool DecodeImage(std::string_view bytes, Image& out) {
  out = Image{};
  Layout layout;
  if (!CheckHeader(bytes, layout) || bytes.size() > static_cast<size_t>(INT_MAX)) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  // TGA has no signature, so the type is named rather than left to SDL_image's guess.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, SdlImageType(layout.format));
  if (!loaded) return false;
  // Only the size the header promised is accepted; anything else means the two readings of
  // the header differ, and the checked limits would not hold.
  bool ok = loaded->w == layout.width && loaded->h == layout.height && CopyPixels(loaded, out);
  SDL_FreeSurface(loaded);
  if (!ok) out = Image{};
  return ok;
}

}  // namespace platform
