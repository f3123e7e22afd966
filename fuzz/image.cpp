// Feeds arbitrary bytes to the picture decoder (the header checks, then SDL_image) as they are
// and with a BMP or PNG signature in front, so every format's header checks are searched. A
// decoded picture is within the limits and re-encodes to the same pixels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gfx_image.h"

namespace {

void Check(std::string_view bytes) {
  platform::Image image;
  if (!platform::DecodeImage(bytes, image)) {
    if (!image.pixels.empty()) __builtin_trap();
    return;
  }
  if (image.width <= 0 || image.height <= 0 || image.width > 16384 || image.height > 16384) __builtin_trap();
  if (image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height)) __builtin_trap();
  // Small pictures go round through the screenshot writer.
  if (image.pixels.size() > 4096) return;
  platform::Image back;
  if (!platform::DecodeImage(platform::EncodeBmp(image), back)) __builtin_trap();
  if (back.width != image.width || back.height != image.height) __builtin_trap();
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const platform::Color a = image.pixels[i], b = back.pixels[i];
    if (a.r != b.r || a.g != b.g || a.b != b.b) __builtin_trap();
  }
  platform::KeyOutBlack(image);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(bytes);
  Check("BM" + std::string(bytes));
  Check("\x89PNG\r\n\x1a\n" + std::string(bytes));
  return 0;
}
