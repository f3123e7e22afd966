#include "audio/sound.h"

#include <string>

#include "core/game.h"
#include "platform/audio.h"

namespace realm {

void PlayWav(Game& game, std::string_view file) {
  if (!game.sys.audio) return;
  game.audio().PlayWav(game.Path(file));
}

namespace {
// Advances the rotation and returns the alias to use: 1, 2, ..., max, 0, 1, ...
int NextSoundChannel(SoundState& s) {
  if (s.SoundChannelMax == 0) s.SoundChannelMax = 1;
  s.LastSoundChannel += 1;
  if (s.LastSoundChannel > s.SoundChannelMax) s.LastSoundChannel = 0;
  return s.LastSoundChannel;
}
}  // namespace

void PlaySoundEffect(Game& game, std::string_view file) {
  if (!game.sys.audio) return;
  std::string alias = std::to_string(NextSoundChannel(game.sound));
  platform::Audio& audio = game.audio();
  audio.CloseEffect(alias);
  if (!audio.OpenEffect(game.Path(file), alias)) return;
  audio.PlayEffect(alias);
}

}  // namespace realm
