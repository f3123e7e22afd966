#pragma once
// The game's two sound players. Neither looks at the sound option: each caller decides.
// File names are game paths ("Sound\钱.wav") resolved in the program folder, letter case
// ignored. A missing or unplayable file is silent; without an audio service nothing happens.
#include <string_view>

namespace realm {

struct Game;

// Plays a wave file on the single interface channel; a new sound cuts off the one playing.
void PlayWav(Game& game, std::string_view file);

// Plays a wave file on the next of the rotating effect aliases: the alias is closed (cutting
// off whatever it still played), opened on the file and, when that worked, played.
void PlaySoundEffect(Game& game, std::string_view file);

}  // namespace realm
