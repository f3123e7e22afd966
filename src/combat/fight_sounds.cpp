/*
 * Both players pass through one test of the sound option; wav "12" with n 3 plays
 * "Sound\12-3.wav".
 */
#include "combat/fight_sounds.h"

#include "audio/sound.h"
#include "core/game.h"

namespace realm {

void PlayFightSound(Game& game, std::string_view name) {
  if (!game.options.SoundOn) return;
  PlaySoundEffect(game, "Sound\\" + std::string(name));
}

void PlayMonsterSound(Game& game, std::string_view wav, int n) {
  PlayFightSound(game, std::string(wav) + "-" + std::to_string(n) + ".wav");
}

}  // namespace realm
