#include "audio/sound.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "core/game.h"
#include "platform/audio.h"

namespace realm {

namespace {

// Bounds the memory of found files; the game's sounds are far fewer.
constexpr size_t kSoundFilesKept = 512;

// Where a sound's file is. Only files that exist are remembered, so one that appears later
// is still found.
std::filesystem::path SoundFile(Game& game, std::string_view file) {
  std::unordered_map<std::string, std::filesystem::path>& known = game.sound.SoundFiles;
  const std::string key(file);
  if (auto it = known.find(key); it != known.end()) return it->second;
  std::filesystem::path found = game.Path(file);
  std::error_code ec;
  if (!found.empty() && std::filesystem::is_regular_file(found, ec)) {
    if (known.size() >= kSoundFilesKept) known.clear();
    known.emplace(key, found);
  }
  return found;
}

// Advances the rotation and returns the alias to use: 1, 2, ..., max, 0, 1, ...
int NextSoundChannel(SoundState& s) {
  if (s.SoundChannelMax == 0) s.SoundChannelMax = 1;
  s.LastSoundChannel += 1;
  if (s.LastSoundChannel > s.SoundChannelMax) s.LastSoundChannel = 0;
  return s.LastSoundChannel;
}

}  // namespace

void PlayWav(Game& game, std::string_view file) { game.audio().PlayWav(SoundFile(game, file)); }

void PlaySoundEffect(Game& game, std::string_view file) {
  std::string alias = std::to_string(NextSoundChannel(game.sound));
  platform::Audio& audio = game.audio();
  audio.CloseEffect(alias);
  if (!audio.OpenEffect(SoundFile(game, file), alias)) return;
  audio.PlayEffect(alias);
}

}  // namespace realm
