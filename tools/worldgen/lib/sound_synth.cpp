// Tone-and-noise synthesis of the game's sound effects, and the wave file format.
#include "sound_synth.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <cstdlib>

namespace worldgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

std::optional<Wave> WaveByName(const std::string& name) {
  if (name == "sine") return Wave::Sine;
  if (name == "square") return Wave::Square;
  if (name == "saw") return Wave::Saw;
  if (name == "triangle") return Wave::Triangle;
  if (name == "noise") return Wave::Noise;
  return std::nullopt;
}

// Succeeds only when the whole string is a finite number; "12x", "inf" and "1e999" are refused.
// The output may be overwritten even on failure.
bool ParseNumber(const std::string& s, double& out) {
  // strtod reads an empty string as 0 with end at the terminator, so without this the missing half
  // of "440>" would pass the test below.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end != nullptr && *end == '\0' && std::isfinite(out);
}

void Put16(std::string& s, uint32_t v) {
  s.push_back(static_cast<char>(v & 0xFF));
  s.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

}  // namespace

std::optional<std::vector<SoundSegment>> ParseSoundRecipe(std::string_view recipe, std::string* error) {
  std::vector<SoundSegment> out;
  std::string text(recipe);
  std::stringstream all(text);
  std::string part;
  while (std::getline(all, part, '|')) {
    std::stringstream words(part);
    std::string w;
    std::vector<std::string> tokens;
    while (words >> w) tokens.push_back(w);
    // A part with no words is skipped, but a lone '&' is not: it loses its token and fails the
    // count check.
    if (tokens.empty()) continue;
    SoundSegment seg;
    if (tokens[0] == "&") {
      seg.overlaps = true;
      tokens.erase(tokens.begin());
    } else if (tokens[0].size() > 1 && tokens[0][0] == '&') {
      seg.overlaps = true;
      tokens[0] = tokens[0].substr(1);
    }
    auto fail = [&](const std::string& why) {
      if (error) *error = "sound segment '" + part + "': " + why;
      return std::nullopt;
    };
    if (tokens.size() < 3 || tokens.size() > 4) return fail("expected WAVE FREQ SECONDS [VOLUME]");
    const auto wave = WaveByName(tokens[0]);
    if (!wave) return fail("unknown wave '" + tokens[0] + "'");
    seg.wave = *wave;
    const size_t glide = tokens[1].find('>');
    if (glide == std::string::npos) {
      if (!ParseNumber(tokens[1], seg.f0)) return fail("bad frequency");
      seg.f1 = seg.f0;
    } else if (!ParseNumber(tokens[1].substr(0, glide), seg.f0) || !ParseNumber(tokens[1].substr(glide + 1), seg.f1)) {
      return fail("bad frequency glide");
    }
    if (!ParseNumber(tokens[2], seg.seconds) || seg.seconds <= 0 || seg.seconds > 5) return fail("bad duration");
    if (tokens.size() == 4 && (!ParseNumber(tokens[3], seg.volume) || seg.volume < 0 || seg.volume > 1))
      return fail("bad volume");
    if (seg.f0 <= 0 || seg.f1 <= 0 || seg.f0 > 20000 || seg.f1 > 20000) return fail("frequency out of range");
    out.push_back(seg);
  }
  if (out.empty()) {
    if (error) *error = "empty sound recipe";
    return std::nullopt;
  }
  return out;
}

// Adds the segments into one buffer of doubles that grows as needed, and converts to 16 bits only
// at the end. cursor is the furthest end reached so far, where the next plain segment begins;
// last_start is where the previous segment began.
std::vector<int16_t> Synthesize(const std::vector<SoundSegment>& segments, uint32_t seed) {
  std::vector<double> mix;
  size_t cursor = 0, last_start = 0;
  uint32_t noise_state = seed * 2654435761u + 1u;
  for (const SoundSegment& seg : segments) {
    // An overlap on the first segment starts at 0, and several in a row all share one start.
    const size_t start = seg.overlaps ? last_start : cursor;
    const size_t n = static_cast<size_t>(seg.seconds * kSampleRate);
    if (mix.size() < start + n) mix.resize(start + n, 0.0);
    double phase = 0.0, low = 0.0;
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / static_cast<double>(n);
      const double f = seg.f0 + (seg.f1 - seg.f0) * t;
      // Accumulating the phase step by step lets a glide bend the pitch without jumps in the wave.
      // It is then wrapped to [0, 1), the range the shapes below assume.
      phase += f / kSampleRate;
      phase -= std::floor(phase);
      double v = 0.0;
      switch (seg.wave) {
        case Wave::Sine: v = std::sin(2 * kPi * phase); break;
        case Wave::Square: v = phase < 0.5 ? 0.7 : -0.7; break;
        case Wave::Saw: v = 2.0 * phase - 1.0; break;
        case Wave::Triangle: v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase; break;
        case Wave::Noise: {
          // Unsigned arithmetic wraps by definition, so the same seed gives the same sequence. The
          // state carries over between segments instead of restarting for each noise segment.
          noise_state = noise_state * 1664525u + 1013904223u;
          const double white = static_cast<double>(noise_state >> 8) / 8388608.0 - 1.0;
          // One-pole low-pass with f as its cut-off: 1500 Hz gives an alpha of about 0.35, so a
          // step moves low about a third of the way to the new value.
          const double alpha = 1.0 - std::exp(-2 * kPi * f / kSampleRate);
          low += alpha * (white - low);
          v = low * 1.6;
          break;
        }
      }
      // Ramps up over roughly the first 88 samples, because starting at full level would click.
      const double attack = std::min(1.0, static_cast<double>(i) / (0.004 * kSampleRate));
      // Falls from 1 at t = 0 to 0 at t = 1, about 0.17 halfway; the second factor is what brings
      // it down to silence.
      const double fade = std::exp(-3.0 * t) * (1.0 - t * t);
      mix[start + i] += v * seg.volume * attack * fade;
    }
    last_start = start;
    cursor = std::max(cursor, start + n);
  }
  std::vector<int16_t> out(mix.size());
  for (size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 30000.0));
  return out;
}

std::string EncodeWav(const std::vector<int16_t>& samples, int rate) {
  const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
  std::string s;
  s.reserve(44 + data_bytes);
  s += "RIFF";
  // The RIFF size leaves out its own 8-byte header: 44 - 8 = 36, plus the samples.
  Put32(s, 36 + data_bytes);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, 1);  // mono
  Put32(s, static_cast<uint32_t>(rate));
  // Bytes per second, followed by bytes per sample frame and bits per sample: 22050 Hz gives
  // 44100, 2 and 16.
  Put32(s, static_cast<uint32_t>(rate) * 2);
  Put16(s, 2);
  Put16(s, 16);
  s += "data";
  Put32(s, data_bytes);
  for (int16_t v : samples) Put16(s, static_cast<uint16_t>(v));
  return s;
}

std::optional<WavInfo> ProbeWav(std::string_view bytes, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::nullopt;
  };
  auto u8 = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[k])); };
  auto u16 = [&](size_t k) { return u8(k) | (u8(k + 1) << 8); };
  auto u32 = [&](size_t k) { return u16(k) | (u16(k + 2) << 16); };
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
    return fail("not a RIFF wave file");
  WavInfo info;
  bool have_fmt = false;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const size_t len = u32(at + 4);
    // Subtracting from the size, which the loop condition keeps from going below zero, avoids an
    // overflow in at + 8 + len.
    if (len > bytes.size() - at - 8) return fail("wave chunk truncated");
    if (id == "fmt ") {
      if (len < 16) return fail("wave format chunk too short");
      if (u16(at + 8) != 1) return fail("wave data is not PCM");
      info.channels = static_cast<int>(u16(at + 10));
      info.rate = static_cast<int>(u32(at + 12));
      info.bits = static_cast<int>(u16(at + 22));
      have_fmt = true;
    } else if (id == "data") {
      if (!have_fmt) return fail("wave data before its format");
      info.data_bytes = len;
      if (info.channels < 1 || info.rate < 1000 || (info.bits != 8 && info.bits != 16))
        return fail("unusual wave format");
      return info;
    }
    // RIFF pads odd chunks to an even length, so a len of 5 advances by 14.
    at += 8 + len + (len & 1);
  }
  return fail("wave file has no data");
}

}  // namespace worldgen
