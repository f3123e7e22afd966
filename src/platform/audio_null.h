#pragma once
// A silent sound service that records every call, for tests: which file went to the wave
// channel, which alias was closed, opened and played, in order.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace platform {

enum class AudioOp : uint8_t { PlayWav, CloseEffect, OpenEffect, PlayEffect };

// One recorded call; `file` is empty for close and play, `alias` empty for PlayWav.
struct AudioCall {
  AudioOp op = AudioOp::PlayWav;
  std::filesystem::path file;
  std::string alias;
  bool ok = true;  // OpenEffect: whether the file could be opened; PlayWav: whether it plays
  friend bool operator==(const AudioCall&, const AudioCall&) = default;
};

class RecordingAudio final : public Audio {
 public:
  void PlayWav(const std::filesystem::path& file) override;
  void CloseEffect(std::string_view alias) override;
  bool OpenEffect(const std::filesystem::path& file, std::string_view alias) override;
  void PlayEffect(std::string_view alias) override;

  // --- for tests ----------------------------------------------------------------------------
  const std::vector<AudioCall>& Calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }
  // The file the wave channel plays now (empty when silent); a new PlayWav replaces it.
  const std::filesystem::path& WavPlaying() const { return wav_playing_; }
  // File opened on each alias that holds one.
  const std::map<std::string, std::filesystem::path>& OpenAliases() const { return open_; }
  // Files played through PlayWav that could be played, in order.
  std::vector<std::filesystem::path> WavsPlayed() const;
  // Files started on effect channels, in order.
  std::vector<std::filesystem::path> EffectsPlayed() const;

 private:
  std::vector<AudioCall> calls_;
  std::filesystem::path wav_playing_;
  std::map<std::string, std::filesystem::path> open_;
};

// Whether a file can be played: a readable RIFF/WAVE file. Used by the recording backend so
// a test sees the same "missing or broken file is silent" outcome as on a real device.
bool LooksLikeWave(const std::filesystem::path& file);

}  // namespace platform
