// BMP, TGA and PNG writers and a bounded reader for the data check.
#include "image_codecs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "deflate.h"

namespace worldgen {
namespace {

constexpr int kMaxSide = 8192;

void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
void Put32Be(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// Little helper that never reads past the end: missing bytes read as 0 and mark failure.
class ByteView {
 public:
  explicit ByteView(std::string_view s) : s_(s) {}
  bool Has(size_t at, size_t n) const { return at <= s_.size() && n <= s_.size() - at; }
  uint32_t U8(size_t at) const { return at < s_.size() ? static_cast<unsigned char>(s_[at]) : 0; }
  uint32_t U16(size_t at) const { return U8(at) | (U8(at + 1) << 8); }
  uint32_t U32(size_t at) const { return U16(at) | (U16(at + 2) << 16); }
  uint32_t U32Be(size_t at) const { return (U8(at) << 24) | (U8(at + 1) << 16) | (U8(at + 2) << 8) | U8(at + 3); }
  size_t Size() const { return s_.size(); }
  std::string_view Sub(size_t at, size_t n) const { return s_.substr(at, n); }

 private:
  std::string_view s_;
};

std::optional<Canvas> Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return std::nullopt;
}

std::optional<Canvas> DecodeBmp(std::string_view bytes, std::string* error) {
  ByteView v(bytes);
  if (!v.Has(0, 54) || v.U8(0) != 'B' || v.U8(1) != 'M') return Fail(error, "not a BMP file");
  const uint32_t data_at = v.U32(10);
  const uint32_t header = v.U32(14);
  if (header < 40) return Fail(error, "unsupported BMP header");
  const int32_t width = static_cast<int32_t>(v.U32(18));
  int32_t height = static_cast<int32_t>(v.U32(22));
  const uint32_t bpp = v.U16(28);
  const uint32_t compression = v.U32(30);
  const bool top_down = height < 0;
  if (top_down) height = -height;
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return Fail(error, "BMP size out of range");
  if (compression != 0 && !(compression == 3 && bpp == 32)) return Fail(error, "compressed BMP");
  if (bpp != 24 && bpp != 32 && bpp != 8) return Fail(error, "unsupported BMP bit depth");
  const size_t row = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
  if (!v.Has(data_at, row * height)) return Fail(error, "BMP pixel data truncated");
  const size_t palette_at = 14 + header;
  uint32_t colours = v.U32(46);
  if (bpp == 8 && colours == 0) colours = 256;
  if (bpp == 8 && (colours > 256 || !v.Has(palette_at, colours * 4))) return Fail(error, "BMP palette truncated");
  Canvas c(width, height);
  for (int y = 0; y < height; ++y) {
    const size_t src = data_at + row * static_cast<size_t>(top_down ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      if (bpp == 8) {
        const uint32_t idx = v.U8(src + x);
        if (idx >= colours) return Fail(error, "BMP palette index out of range");
        const size_t p = palette_at + idx * 4;
        c.Set(x, y, Rgba{static_cast<uint8_t>(v.U8(p + 2)), static_cast<uint8_t>(v.U8(p + 1)), static_cast<uint8_t>(v.U8(p)), 255});
      } else {
        const size_t p = src + static_cast<size_t>(x) * (bpp / 8);
        c.Set(x, y, Rgba{static_cast<uint8_t>(v.U8(p + 2)), static_cast<uint8_t>(v.U8(p + 1)), static_cast<uint8_t>(v.U8(p)), 255});
      }
    }
  }
  return c;
}

std::optional<Canvas> DecodeTga(std::string_view bytes, std::string* error) {
  ByteView v(bytes);
  if (!v.Has(0, 18)) return Fail(error, "TGA header truncated");
  const uint32_t id_len = v.U8(0);
  const uint32_t cmap_type = v.U8(1);
  const uint32_t type = v.U8(2);
  const int width = static_cast<int>(v.U16(12));
  const int height = static_cast<int>(v.U16(14));
  const uint32_t bpp = v.U8(16);
  const uint32_t desc = v.U8(17);
  if (cmap_type != 0 || (type != 2 && type != 10)) return Fail(error, "unsupported TGA type");
  if (bpp != 24 && bpp != 32) return Fail(error, "unsupported TGA bit depth");
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return Fail(error, "TGA size out of range");
  const bool top_down = (desc & 0x20) != 0;
  const size_t bytes_pp = bpp / 8;
  size_t at = 18 + id_len;
  const size_t total = static_cast<size_t>(width) * height;
  std::vector<Rgba> px;
  px.reserve(total);
  auto read_pixel = [&](size_t p) {
    return Rgba{static_cast<uint8_t>(v.U8(p + 2)), static_cast<uint8_t>(v.U8(p + 1)), static_cast<uint8_t>(v.U8(p)),
                static_cast<uint8_t>(bytes_pp == 4 ? v.U8(p + 3) : 255)};
  };
  if (type == 2) {
    if (!v.Has(at, total * bytes_pp)) return Fail(error, "TGA pixel data truncated");
    for (size_t i = 0; i < total; ++i) px.push_back(read_pixel(at + i * bytes_pp));
  } else {
    while (px.size() < total) {
      if (!v.Has(at, 1)) return Fail(error, "TGA run data truncated");
      const uint32_t head = v.U8(at++);
      const size_t count = (head & 0x7F) + 1;
      if (px.size() + count > total) return Fail(error, "TGA run overflows the image");
      if (head & 0x80) {
        if (!v.Has(at, bytes_pp)) return Fail(error, "TGA run data truncated");
        const Rgba p = read_pixel(at);
        at += bytes_pp;
        for (size_t k = 0; k < count; ++k) px.push_back(p);
      } else {
        if (!v.Has(at, count * bytes_pp)) return Fail(error, "TGA run data truncated");
        for (size_t k = 0; k < count; ++k) px.push_back(read_pixel(at + k * bytes_pp));
        at += count * bytes_pp;
      }
    }
  }
  Canvas c(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) c.Set(x, top_down ? y : height - 1 - y, px[static_cast<size_t>(y) * width + x]);
  return c;
}

int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

std::optional<Canvas> DecodePng(std::string_view bytes, std::string* error) {
  ByteView v(bytes);
  static constexpr unsigned char kSig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (!v.Has(0, 8)) return Fail(error, "not a PNG file");
  for (int i = 0; i < 8; ++i)
    if (v.U8(i) != kSig[i]) return Fail(error, "not a PNG file");
  size_t at = 8;
  int width = 0, height = 0, depth = 0, colour = -1, interlace = 0;
  std::string idat;
  std::vector<Rgba> palette;
  bool ended = false;
  while (!ended) {
    if (!v.Has(at, 12)) return Fail(error, "PNG chunk truncated");
    const uint32_t len = v.U32Be(at);
    const std::string_view type = v.Sub(at + 4, 4);
    if (!v.Has(at + 8, static_cast<size_t>(len) + 4)) return Fail(error, "PNG chunk truncated");
    const std::string_view data = v.Sub(at + 8, len);
    if (Crc32(v.Sub(at + 4, 4 + static_cast<size_t>(len))) != v.U32Be(at + 8 + len)) return Fail(error, "PNG chunk CRC mismatch");
    if (type == "IHDR") {
      if (len != 13) return Fail(error, "bad PNG header");
      ByteView h(data);
      width = static_cast<int>(h.U32Be(0));
      height = static_cast<int>(h.U32Be(4));
      depth = static_cast<int>(h.U8(8));
      colour = static_cast<int>(h.U8(9));
      interlace = static_cast<int>(h.U8(12));
    } else if (type == "PLTE") {
      for (size_t k = 0; k + 2 < data.size(); k += 3)
        palette.push_back(Rgb(static_cast<unsigned char>(data[k]), static_cast<unsigned char>(data[k + 1]), static_cast<unsigned char>(data[k + 2])));
    } else if (type == "IDAT") {
      idat.append(data);
    } else if (type == "IEND") {
      ended = true;
    }
    at += 12 + static_cast<size_t>(len);
  }
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return Fail(error, "PNG size out of range");
  if (depth != 8 || interlace != 0) return Fail(error, "unsupported PNG depth or interlace");
  int channels = 0;
  switch (colour) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = 1; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: return Fail(error, "unsupported PNG colour type");
  }
  const size_t stride = static_cast<size_t>(width) * channels;
  const size_t expected = (stride + 1) * height;
  const auto raw = ZlibDecompress(idat, expected);
  if (!raw || raw->size() != expected) return Fail(error, "PNG image data damaged");
  std::vector<uint8_t> cur(stride), prev(stride, 0);
  Canvas c(width, height);
  for (int y = 0; y < height; ++y) {
    const size_t row = static_cast<size_t>(y) * (stride + 1);
    const int filter = static_cast<unsigned char>((*raw)[row]);
    for (size_t i = 0; i < stride; ++i) {
      const int x = static_cast<unsigned char>((*raw)[row + 1 + i]);
      const int a = i >= static_cast<size_t>(channels) ? cur[i - channels] : 0;
      const int b = prev[i];
      const int cc = i >= static_cast<size_t>(channels) ? prev[i - channels] : 0;
      int value = 0;
      switch (filter) {
        case 0: value = x; break;
        case 1: value = x + a; break;
        case 2: value = x + b; break;
        case 3: value = x + (a + b) / 2; break;
        case 4: value = x + Paeth(a, b, cc); break;
        default: return Fail(error, "bad PNG filter");
      }
      cur[i] = static_cast<uint8_t>(value & 0xFF);
    }
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = &cur[static_cast<size_t>(x) * channels];
      Rgba px;
      switch (colour) {
        case 0: px = Rgba{p[0], p[0], p[0], 255}; break;
        case 2: px = Rgba{p[0], p[1], p[2], 255}; break;
        case 3:
          if (p[0] >= palette.size()) return Fail(error, "PNG palette index out of range");
          px = palette[p[0]];
          break;
        case 4: px = Rgba{p[0], p[0], p[0], p[1]}; break;
        default: px = Rgba{p[0], p[1], p[2], p[3]}; break;
      }
      c.Set(x, y, px);
    }
    std::swap(cur, prev);
  }
  return c;
}

void PngChunk(std::string& out, std::string_view type, std::string_view data) {
  Put32Be(out, static_cast<uint32_t>(data.size()));
  std::string body(type);
  body.append(data);
  out += body;
  Put32Be(out, Crc32(body));
}

}  // namespace

std::string EncodeBmp24(const Canvas& c) {
  const int w = c.Width(), h = c.Height();
  const size_t row = ((static_cast<size_t>(w) * 3 + 3) / 4) * 4;
  const uint32_t data_size = static_cast<uint32_t>(row * h);
  std::string s;
  s.reserve(54 + data_size);
  s += "BM";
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

std::string EncodePng(const Canvas& c) {
  const int w = c.Width(), h = c.Height();
  std::string raw;
  raw.reserve((static_cast<size_t>(w) * 4 + 1) * h);
  for (int y = 0; y < h; ++y) {
    raw.push_back('\0');  // no filter: flat pixel art compresses best as plain runs
    for (int x = 0; x < w; ++x) {
      const Rgba p = c.At(x, y);
      const bool clear = p.a == 0;
      raw.push_back(static_cast<char>(clear ? 0 : p.r));
      raw.push_back(static_cast<char>(clear ? 0 : p.g));
      raw.push_back(static_cast<char>(clear ? 0 : p.b));
      raw.push_back(static_cast<char>(p.a));
    }
  }
  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  Put32Be(ihdr, static_cast<uint32_t>(w));
  Put32Be(ihdr, static_cast<uint32_t>(h));
  ihdr.push_back(8);  // bit depth
  ihdr.push_back(6);  // RGBA
  ihdr.push_back(0);
  ihdr.push_back(0);
  ihdr.push_back(0);
  PngChunk(out, "IHDR", ihdr);
  PngChunk(out, "IDAT", ZlibCompress(raw));
  PngChunk(out, "IEND", "");
  return out;
}

std::string EncodeImage(const Canvas& c, ImageFormat format) {
  switch (format) {
    case ImageFormat::Bmp: return EncodeBmp24(c);
    case ImageFormat::Tga: return EncodeTga32(c);
    case ImageFormat::Png: return EncodePng(c);
  }
  return {};
}

std::optional<Canvas> DecodeImage(std::string_view bytes, ImageFormat hint, std::string* error) {
  if (bytes.size() >= 8 && static_cast<unsigned char>(bytes[0]) == 0x89 && bytes.substr(1, 3) == "PNG")
    return DecodePng(bytes, error);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, error);
  if (hint == ImageFormat::Tga) return DecodeTga(bytes, error);
  return Fail(error, bytes.empty() ? "empty image" : "unknown image format");
}

ImageFormat FormatForName(std::string_view name) {
  auto ends = [&](std::string_view ext) {
    if (name.size() < ext.size()) return false;
    for (size_t i = 0; i < ext.size(); ++i) {
      char ch = name[name.size() - ext.size() + i];
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
      if (ch != ext[i]) return false;
    }
    return true;
  };
  if (ends(".tga")) return ImageFormat::Tga;
  if (ends(".png")) return ImageFormat::Png;
  return ImageFormat::Bmp;
}

}  // namespace worldgen
