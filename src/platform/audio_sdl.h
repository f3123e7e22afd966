#pragma once
// The real sound service over SDL_mixer. Declares no SDL type, so programs can include it
// without SDL headers.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/audio.h"

namespace platform {

// Decoded audio the service keeps for sounds played again: 32 MB, minutes of the game's sounds.
inline constexpr size_t kSoundCacheBytes = size_t{32} << 20;

// Opens the default sound device. Never fails: without a device (or when opening it fails)
// the returned service is silent, and `error` (when given) says why. Each sound file is read
// and decoded once and kept, up to `cache_bytes` of decoded audio (the sounds played longest
// ago are dropped first, never one still playing).
std::unique_ptr<Audio> OpenSdlAudio(std::string* error = nullptr, size_t cache_bytes = kSoundCacheBytes);

}  // namespace platform
