#pragma once
// The sound service: one "wave" channel where a new sound cuts the old one, and named effect
// channels (aliases) that are opened on a file, played and closed explicitly so several effect
// sounds can overlap. Every call returns at once and is harmless without a sound device or
// with a missing or unreadable file: nothing plays, nothing throws.
#include <filesystem>
#include <string_view>

namespace platform {

class Audio {
 public:
  virtual ~Audio() = default;
  // Stops what the wave channel still plays, then plays `file` on it in the background.
  // A file that cannot be read or decoded leaves the channel silent.
  virtual void PlayWav(const std::filesystem::path& file) = 0;
  // Stops and forgets whatever effect channel `alias` holds; an unknown alias is ignored.
  virtual void CloseEffect(std::string_view alias) = 0;
  // Loads `file` into effect channel `alias` (closing what it held). False when the file
  // cannot be read or decoded; the alias then holds nothing.
  virtual bool OpenEffect(const std::filesystem::path& file, std::string_view alias) = 0;
  // Starts the sound opened on `alias` from its beginning; nothing when the alias holds none.
  virtual void PlayEffect(std::string_view alias) = 0;
};

}  // namespace platform
