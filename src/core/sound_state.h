#pragma once
// State of the effect-sound rotation, and where the sound files were found.
#include <filesystem>
#include <string>
#include <unordered_map>

namespace realm {

struct SoundState {
  // Highest effect alias: aliases "0".."SoundChannelMax" rotate. The render device start sets
  // it to 8 as well; starting at 8 keeps a game that skips that start on nine aliases.
  int SoundChannelMax = 8;
  // Alias used last; the next effect takes the one after it.
  int LastSoundChannel = 0;
  // Sound files found on disk, by the name the game asked for: finding one whatever its
  // letter case reads its folder, far too slow for every footstep and blow.
  std::unordered_map<std::string, std::filesystem::path> SoundFiles;
};

}  // namespace realm
