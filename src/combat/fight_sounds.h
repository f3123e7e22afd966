#pragma once
// Fight sounds: effect sounds that play only while the sound option is on.
#include <string>
#include <string_view>

namespace realm {

struct Game;

// Plays "Sound\" + `name` on the effect player when SoundOn is set.
void PlayFightSound(Game& game, std::string_view name);

// A monster kind's own sound: "Sound\" + Wav + "-" + n + ".wav" (n 1 idle, 2 attack, 3 hit,
// 4 dying), under the same condition.
void PlayMonsterSound(Game& game, std::string_view wav, int n);

}  // namespace realm
