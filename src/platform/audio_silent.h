#pragma once
// The sound service of a game without a sound device: every call returns at once and nothing
// is kept, so a long headless run pays nothing for the sounds it asks for.
#include "platform/audio.h"

namespace platform {

class SilentAudio final : public Audio {
 public:
  void PlayWav(const std::filesystem::path&) override {}
  void CloseEffect(std::string_view) override {}
  // Nothing can be played, so no channel ever holds a sound.
  bool OpenEffect(const std::filesystem::path&, std::string_view) override { return false; }
  void PlayEffect(std::string_view) override {}
};

}  // namespace platform
