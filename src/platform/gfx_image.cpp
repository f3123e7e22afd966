/*
 * Turns in-memory images into BMP bytes, and rescales, keys and inspects them pixel by pixel.
 * SaveBmp hands EncodeBmp's bytes to the atomic file writer, and DecodeTexture runs DecodeImage
 * and then KeyOutBlack. The functions share no state; they rely on pixels lying row by row from
 * the top, width times height of them.
 */
#include "platform/gfx_image.h"

#include "platform/paths.h"

namespace platform {
namespace {

void Allocate(Image& out, int w, int h) {
  out.width = w;
  out.height = h;
  out.pixels.assign(static_cast<size_t>(w) * h, Color{0, 0, 0, 255});
}

// Low byte first, as BMP stores its integers; PutU32 builds on this, so 54 goes out as 36 00 00 00
// in hex.
void PutU16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& s, uint32_t v) {
  PutU16(s, static_cast<uint16_t>(v & 0xFFFF));
  PutU16(s, static_cast<uint16_t>(v >> 16));
}

}  // namespace

void KeyOutBlack(Image& image) {
  for (Color& c : image.pixels)
    if (c.r == 0 && c.g == 0 && c.b == 0) c.a = 0;
}

std::string EncodeBmp(const Image& image) {
  if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<size_t>(image.width) * image.height)
    return {};
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes, and (15 + 3) & ~3
  // gives 16, so one zero follows.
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
    // Widened to 64 bits before multiplying. Dividing rounds down, which keeps sy below
    // image.height: 2 rows stretched to 5 read rows 0, 0, 0, 1, 1.
    const int sy = static_cast<int>(static_cast<long long>(y) * image.height / h);
    for (int x = 0; x < w; ++x) {
      const int sx = static_cast<int>(static_cast<long long>(x) * image.width / w);
      out.pixels[static_cast<size_t>(y) * w + x] = image.pixels[static_cast<size_t>(sy) * image.width + sx];
    }
  }
  return out;
}

std::optional<Color> UniformColour(const Image& image) {
  if (image.pixels.empty()) return std::nullopt;
  const Color first = image.pixels.front();
  for (const Color& c : image.pixels)
    if (!(c == first)) return std::nullopt;
  return first;
}

bool DecodeTexture(std::string_view bytes, Keying keying, Image& out) {
  if (!DecodeImage(bytes, out)) return false;
  // Keying waits for a successful decode; on failure DecodeImage has left out empty.
  if (keying == Keying::BlackTransparent) KeyOutBlack(out);
  return true;
}

}  // namespace platform
