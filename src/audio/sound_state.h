#pragma once
// State of the effect-sound rotation.
namespace realm {

struct SoundState {
  // Highest effect alias: aliases "0".."SoundChannelMax" rotate. The render device start sets
  // it to 8 as well; starting at 8 keeps a game that skips that start on nine aliases.
  int SoundChannelMax = 8;
  // Alias used last; the next effect takes the one after it.
  int LastSoundChannel = 0;
};

}  // namespace realm
