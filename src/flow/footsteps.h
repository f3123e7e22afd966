#pragma once
// Footstep sounds by the floor under the hero.
#include <string_view>

namespace realm {

struct Game;

// The footstep sound file for floor tile number `tile` ("Sound\草地.wav" for grass, ...,
// "Sound\走.wav" for any other floor).
std::string_view FootstepSoundFile(double tile);

// Plays the footstep for the floor tile of grid cell (ViewX + 7, ViewY + 7), the cell up and
// to the left of the hero's own cell, on the wave channel.
void FootstepSound(Game& game);

}  // namespace realm
