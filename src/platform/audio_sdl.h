#pragma once
// The real sound service over SDL_mixer. Declares no SDL type, so programs can include it
// without SDL headers.
#include <memory>
#include <string>

#include "platform/audio.h"

namespace platform {

// Opens the default sound device. Never fails: without a device (or when opening it fails)
// the returned service is silent, and `error` (when given) says why.
std::unique_ptr<Audio> OpenSdlAudio(std::string* error = nullptr);

}  // namespace platform
