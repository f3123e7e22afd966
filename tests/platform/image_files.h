/*
 * Writes BMP and TGA bytes field by field at fixed offsets, so a test can patch a header
 * afterwards. Both builders take pixels top row first and reverse the rows themselves where the
 * stored order is bottom-up. Sizes are not checked: the lists passed in must hold at least width *
 * height entries.
 */
#pragma once
// Small image files built in memory for the drawing tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gfx.h"

namespace gfxtest {

// Both helpers write the low byte first, the order BMP fields use.
inline void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>(v >> 8));
}
inline void Put32(std::string& s, uint32_t v) {
  Put16(s, static_cast<uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<uint16_t>(v >> 16));
}

// An image from rows of colours.
inline platform::Image MakeImage(int w, int h, const std::vector<platform::Color>& pixels) {
  // The pixel list is stored as given, row by row from the top; its length must be w * h.
  platform::Image img;
  img.width = w;
  img.height = h;
  img.pixels = pixels;
  return img;
}

// 8-bit palette BMP, bottom-up, rows padded to 4 bytes.
inline std::string Bmp8(int w, int h, const std::vector<platform::Color>& palette,
                        const std::vector<uint8_t>& indices) {
  // Rounds the row up to a multiple of 4: a width of 3 or 4 gives 4, and 5 gives 8.
  const uint32_t stride = (static_cast<uint32_t>(w) + 3) & ~3u;
  // 54 is the 14-byte file header plus the 40-byte info header; each palette entry adds 4, so
  // three colours put the pixels at 66.
  const uint32_t offset = 54 + 4 * static_cast<uint32_t>(palette.size());
  std::string s = "BM";
  // The order of these calls is the layout. It places the width at byte 18, the height at 22 and
  // the compression at 30, which tests overwrite.
  Put32(s, offset + stride * h);
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(w));
  Put32(s, static_cast<uint32_t>(h));
  Put16(s, 1);
  Put16(s, 8);
  Put32(s, 0);
  Put32(s, stride * h);
  Put32(s, 0);
  Put32(s, 0);
  Put32(s, static_cast<uint32_t>(palette.size()));
  Put32(s, 0);
  for (const auto& c : palette) {
    s.push_back(static_cast<char>(c.b));
    s.push_back(static_cast<char>(c.g));
    s.push_back(static_cast<char>(c.r));
    s.push_back(0);
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) s.push_back(static_cast<char>(indices[static_cast<size_t>(y) * w + x]));
    s.append(stride - w, '\0');
  }
  return s;
}

// Uncompressed true-colour TGA (24 or 32 bits), stored bottom-up unless `top_down`.
inline std::string Tga(const platform::Image& img, int bits, bool top_down = false) {
  std::string s(18, '\0');
  s[2] = 2;
  s[12] = static_cast<char>(img.width & 0xFF);
  s[13] = static_cast<char>(img.width >> 8);
  s[14] = static_cast<char>(img.height & 0xFF);
  s[15] = static_cast<char>(img.height >> 8);
  s[16] = static_cast<char>(bits);
  // The low four bits give the number of alpha bits per pixel; 0x20 marks the top row as stored
  // first.
  s[17] = static_cast<char>((bits == 32 ? 8 : 0) | (top_down ? 0x20 : 0));
  for (int row = 0; row < img.height; ++row) {
    const int y = top_down ? row : img.height - 1 - row;
    for (int x = 0; x < img.width; ++x) {
      const auto& c = img.pixels[static_cast<size_t>(y) * img.width + x];
      s.push_back(static_cast<char>(c.b));
      s.push_back(static_cast<char>(c.g));
      s.push_back(static_cast<char>(c.r));
      if (bits == 32) s.push_back(static_cast<char>(c.a));
    }
  }
  return s;
}

}  // namespace gfxtest
