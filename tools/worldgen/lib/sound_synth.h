#pragma once
// Synthesized sound effects: recipes of tone and noise segments with envelopes, rendered to
// 16-bit mono wave files, and a reader of wave headers for the data check.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace worldgen {

constexpr int kSampleRate = 22050;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// One segment: a wave gliding from `f0` to `f1` Hz (for noise: the low-pass cut-off), lasting
// `seconds`, at `volume` 0..1, with a short attack and an exponential fade. A segment that
// `overlaps` starts together with the one before it instead of after it.
struct SoundSegment {
  Wave wave = Wave::Sine;
  double f0 = 440, f1 = 440;
  double seconds = 0.1;
  double volume = 0.5;
  bool overlaps = false;
};

// Parses a recipe: segments separated by "|", each "WAVE FREQ[>FREQ2] SECONDS [VOLUME]", a
// leading "&" makes it overlap. Waves: sine, square, saw, triangle, noise. Nothing (and
// `error` set) on a bad segment.
std::optional<std::vector<SoundSegment>> ParseSoundRecipe(std::string_view recipe, std::string* error);

// Renders the segments at kSampleRate; `seed` fixes the noise.
std::vector<int16_t> Synthesize(const std::vector<SoundSegment>& segments, uint32_t seed);

// A RIFF wave file: 16-bit mono PCM.
std::string EncodeWav(const std::vector<int16_t>& samples, int rate = kSampleRate);

struct WavInfo {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  size_t data_bytes = 0;
};
// Reads the header of a RIFF wave file (PCM); nothing (and `error` set) when it is not one.
std::optional<WavInfo> ProbeWav(std::string_view bytes, std::string* error);

}  // namespace worldgen
