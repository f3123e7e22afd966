// BMP and TGA writers (raw and run-length) and a bounded reader of the same formats.
#include "image_codecs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <map>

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

// Little helper that never reads past the end: missing bytes read as 0 and mark failure.
class ByteView {
 public:
  explicit ByteView(std::string_view s) : s_(s) {}
  bool Has(size_t at, size_t n) const { return at <= s_.size() && n <= s_.size() - at; }
  uint32_t U8(size_t at) const { return at < s_.size() ? static_cast<unsigned char>(s_[at]) : 0; }
  uint32_t U16(size_t at) const { return U8(at) | (U8(at + 1) << 8); }
  uint32_t U32(size_t at) const { return U16(at) | (U16(at + 2) << 16); }
  size_t Size() const { return s_.size(); }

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
  const bool rle8 = compression == 1 && bpp == 8;
  if (compression != 0 && !rle8 && !(compression == 3 && bpp == 32)) return Fail(error, "unsupported BMP compression");
  if (bpp != 24 && bpp != 32 && bpp != 8) return Fail(error, "unsupported BMP bit depth");
  const size_t row = ((static_cast<size_t>(width) * bpp + 31) / 32) * 4;
  const size_t palette_at = 14 + header;
  uint32_t colours = v.U32(46);
  if (bpp == 8 && colours == 0) colours = 256;
  if (bpp == 8 && (colours > 256 || !v.Has(palette_at, colours * 4))) return Fail(error, "BMP palette truncated");
  Canvas c(width, height);
  auto palette = [&](uint32_t idx) {
    const size_t p = palette_at + idx * 4;
    return Rgba{static_cast<uint8_t>(v.U8(p + 2)), static_cast<uint8_t>(v.U8(p + 1)), static_cast<uint8_t>(v.U8(p)), 255};
  };
  if (rle8) {
    // Runs and literal groups, with end-of-line, end-of-bitmap and delta escapes.
    size_t at = data_at;
    int x = 0, y = 0;
    auto put = [&](uint32_t idx) {
      if (idx >= colours || x >= width || y >= height) return false;
      c.Set(x++, top_down ? y : height - 1 - y, palette(idx));
      return true;
    };
    for (;;) {
      if (!v.Has(at, 2)) return Fail(error, "BMP run data truncated");
      const uint32_t count = v.U8(at), value = v.U8(at + 1);
      at += 2;
      if (count > 0) {
        for (uint32_t k = 0; k < count; ++k)
          if (!put(value)) return Fail(error, "BMP run leaves the picture");
      } else if (value == 0) {
        x = 0;
        ++y;
      } else if (value == 1) {
        return c;
      } else if (value == 2) {
        if (!v.Has(at, 2)) return Fail(error, "BMP run data truncated");
        x += static_cast<int>(v.U8(at));
        y += static_cast<int>(v.U8(at + 1));
        at += 2;
      } else {
        if (!v.Has(at, value)) return Fail(error, "BMP run data truncated");
        for (uint32_t k = 0; k < value; ++k)
          if (!put(v.U8(at + k))) return Fail(error, "BMP run leaves the picture");
        at += value + (value & 1);
      }
    }
  }
  if (!v.Has(data_at, row * height)) return Fail(error, "BMP pixel data truncated");
  for (int y = 0; y < height; ++y) {
    const size_t src = data_at + row * static_cast<size_t>(top_down ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      if (bpp == 8) {
        const uint32_t idx = v.U8(src + x);
        if (idx >= colours) return Fail(error, "BMP palette index out of range");
        c.Set(x, y, palette(idx));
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

std::string EncodeBmpRle8(const Canvas& c) {
  auto key = [](Rgba p) {
    if (p.a == 0) return 0u;
    return (static_cast<uint32_t>(p.r) << 16) | (static_cast<uint32_t>(p.g) << 8) | p.b;
  };
  // Palette index of every pixel; pictures with few colours repeat the last one found.
  std::map<uint32_t, uint8_t> index;
  std::vector<Rgba> colours;
  std::vector<uint8_t> indices(c.Pixels().size());
  uint32_t last_key = 0xFFFFFFFFu;
  uint8_t last_index = 0;
  for (size_t i = 0; i < c.Pixels().size(); ++i) {
    const uint32_t k = key(c.Pixels()[i]);
    if (k != last_key) {
      auto it = index.find(k);
      if (it == index.end()) {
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
  auto same = [](Rgba a, Rgba b) { return (a.a == 0 && b.a == 0) || a == b; };
  // Runs never cross a row, as some readers expect.
  for (int y = 0; y < c.Height(); ++y) {
    int x = 0;
    while (x < c.Width()) {
      int run = 1;
      while (x + run < c.Width() && run < 128 && same(c.At(x + run, y), c.At(x, y))) ++run;
      if (run >= 2) {
        s.push_back(static_cast<char>(0x80 | (run - 1)));
        put_pixel(c.At(x, y));
        x += run;
        continue;
      }
      int raw = 1;
      while (x + raw < c.Width() && raw < 128 && !(x + raw + 1 < c.Width() && same(c.At(x + raw, y), c.At(x + raw + 1, y)))) ++raw;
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

std::optional<Canvas> DecodeImage(std::string_view bytes, std::string* error) {
  if (bytes.empty()) return Fail(error, "empty image");
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, error);
  return DecodeTga(bytes, error);
}

}  // namespace worldgen
