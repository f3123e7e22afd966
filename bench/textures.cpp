// Texture creation from encoded image bytes, the work of every lazy image load during play:
// SDL backend (SDL_image decode, black keyed out, upload) for BMP and PNG, and the null
// backend's own BMP decoder for comparison. Sizes: a floor tile, a character frame, a picture.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>

#include "platform/gfx_image.h"
#include "platform/gfx_null.h"
#include "platform/window_sdl.h"

namespace {

// Builds the test picture, a filled circle on black whose squared radius is a fifth of the area:
// at 48 by 32 that is 307, so about 17 pixels around the centre. Red and green wrap at 256 (x = 37
// gives 259, stored as 3), but blue stays 90, so no pixel of the figure is ever black and keyed
// out.
platform::Image Art(int w, int h) {
  platform::Image img;
  img.width = w;
  img.height = h;
  img.pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // A figure on black: black is what the keying removes.
      const bool inside = (x - w / 2) * (x - w / 2) + (y - h / 2) * (y - h / 2) < w * h / 5;
      img.pixels[static_cast<size_t>(y) * w + x] =
          inside ? platform::Color{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), 90, 255}
                 : platform::kBlack;
    }
  return img;
}

// CRC-32 as PNG defines it. The table is rebuilt on each call, which costs the figures nothing
// because the pictures are encoded before the timed loop starts.
uint32_t Crc(const std::string& bytes) {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

void Be32(std::string& s, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// The length field counts the data alone, while the CRC covers the type and the data. The type
// must have at least four characters.
void Chunk(std::string& png, const char* type, const std::string& data) {
  Be32(png, static_cast<uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  png += typed;
  Be32(png, Crc(typed));
}

// RGB PNG with stored (uncompressed) deflate blocks: no compression library needed here.
std::string Png(const platform::Image& img) {
  std::string raw;
  for (int y = 0; y < img.height; ++y) {
    // Each PNG row starts with its filter type; 0 means the bytes are stored as they are.
    raw.push_back(0);
    for (int x = 0; x < img.width; ++x) {
      const platform::Color c = img.At(x, y);
      raw += {static_cast<char>(c.r), static_cast<char>(c.g), static_cast<char>(c.b)};
    }
  }
  std::string z = "\x78\x01";
  // A stored block holds at most 65535 bytes, its length being 16 bits. The 800 by 600 picture has
  // 600 * 2401 = 1440600 raw bytes and so takes 22 blocks. The test for 0 gives empty data its one
  // final block.
  for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
    const size_t n = std::min<size_t>(65535, raw.size() - at);
    z.push_back(at + n >= raw.size() ? 1 : 0);
    // The length goes low byte first, followed by its complement, which a decoder checks.
    z += {static_cast<char>(n & 0xFF), static_cast<char>(n >> 8), static_cast<char>(~n & 0xFF),
          static_cast<char>((~n >> 8) & 0xFF)};
    z += raw.substr(at, n);
    if (at + n >= raw.size()) break;
  }
  // Adler-32 of the raw bytes closes the zlib stream, high byte first unlike the block lengths.
  uint32_t a = 1, b = 0;
  for (unsigned char ch : raw) a = (a + ch) % 65521, b = (b + a) % 65521;
  Be32(z, (b << 16) | a);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string ihdr;
  Be32(ihdr, static_cast<uint32_t>(img.width));
  Be32(ihdr, static_cast<uint32_t>(img.height));
  // Eight bits per channel, RGB, not interlaced. The explicit 5 keeps the zero bytes, which would
  // otherwise end the string.
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  Chunk(png, "IHDR", ihdr);
  Chunk(png, "IDAT", z);
  Chunk(png, "IEND", "");
  return png;
}

platform::SdlDisplay OpenDisplay() {
  // Without an X server the offscreen driver still gives a software renderer.
  if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  platform::DisplayOptions options;
  options.width = 320;
  options.height = 240;
  return platform::OpenSdlDisplay(options);
}

// Releasing inside the loop keeps textures from piling up, so its time is counted too. The byte
// rate is of encoded bytes, not pixels.
void RunCreate(benchmark::State& state, platform::Gfx& gfx, const std::string& bytes) {
  for (auto _ : state) {
    const platform::TextureId t = gfx.LoadTexture(bytes);
    if (t == platform::TextureId::None) {
      state.SkipWithError("texture creation failed");
      return;
    }
    gfx.ReleaseTexture(t);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_SdlTextureFromBmp(benchmark::State& state) {
  platform::SdlDisplay d = OpenDisplay();
  if (!d.gfx) return state.SkipWithError("no SDL display");
  RunCreate(state, *d.gfx,
            platform::EncodeBmp(Art(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))));
}

void BM_SdlTextureFromPng(benchmark::State& state) {
  platform::SdlDisplay d = OpenDisplay();
  if (!d.gfx) return state.SkipWithError("no SDL display");
  RunCreate(state, *d.gfx, Png(Art(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))));
}

void BM_NullTextureFromBmp(benchmark::State& state) {
  platform::NullGfx gfx;
  RunCreate(state, gfx, platform::EncodeBmp(Art(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))));
}

void Sizes(benchmark::internal::Benchmark* b) { b->Args({48, 32})->Args({96, 128})->Args({800, 600}); }

BENCHMARK(BM_SdlTextureFromBmp)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SdlTextureFromPng)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NullTextureFromBmp)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
