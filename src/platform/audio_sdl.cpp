#include "platform/audio_sdl.h"
#include "platform/paths.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {
namespace {

// Channel 0 is the wave channel; each effect alias gets a channel of its own on first use.
constexpr int kWavChannel = 0;
constexpr int kInitialChannels = 16;

// Decoded sounds kept by file name, so a sound played again (a footstep at every step, a blow
// in every fight) never reads or decodes its file again. Files that could not be decoded are
// remembered too. Holds at most `limit_bytes` of decoded audio: past that, the sounds played
// longest ago go first, but never one a channel is still playing or an effect alias holds.
class SoundCache {
 public:
  explicit SoundCache(size_t limit_bytes) : limit_(limit_bytes) {}
  ~SoundCache() {
    for (auto& [file, entry] : entries_)
      if (entry.chunk) Mix_FreeChunk(entry.chunk);
  }
  SoundCache(const SoundCache&) = delete;
  SoundCache& operator=(const SoundCache&) = delete;

  // The decoded sound of `file`; null when it cannot be read or decoded. `in_use` tells
  // whether a chunk may not be freed now.
  template <typename InUse>
  Mix_Chunk* Get(const std::filesystem::path& file, InUse in_use) {
    const std::string name = PathToUtf8(file);
    auto [it, added] = entries_.try_emplace(name);
    it->second.last_use = ++uses_;
    if (!added) return it->second.chunk;
    it->second.chunk = Mix_LoadWAV(name.c_str());
    if (it->second.chunk) {
      bytes_ += it->second.chunk->alen;
      Trim(it->second.chunk, in_use);
    }
    return it->second.chunk;
  }

 private:
  struct Entry {
    Mix_Chunk* chunk = nullptr;
    uint64_t last_use = 0;
  };

  template <typename InUse>
  void Trim(const Mix_Chunk* keep, InUse in_use) {
    while (bytes_ > limit_) {
      auto oldest = entries_.end();
      for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const Mix_Chunk* c = it->second.chunk;
        if (!c || c == keep || in_use(c)) continue;
        if (oldest == entries_.end() || it->second.last_use < oldest->second.last_use) oldest = it;
      }
      if (oldest == entries_.end()) return;  // everything left is playing: over the limit for now
      bytes_ -= oldest->second.chunk->alen;
      Mix_FreeChunk(oldest->second.chunk);
      entries_.erase(oldest);
    }
  }

  size_t limit_;
  size_t bytes_ = 0;
  uint64_t uses_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

class SdlAudio final : public Audio {
 public:
  SdlAudio(std::string* error, size_t cache_bytes) : cache_(cache_bytes) {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no sound: ") + SDL_GetError();
        return;
      }
      owns_subsystem_ = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      if (error) *error = std::string("no sound: ") + Mix_GetError();
      if (owns_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
      owns_subsystem_ = false;
      return;
    }
    channels_ = Mix_AllocateChannels(kInitialChannels);
    ready_ = true;
  }

  ~SdlAudio() override {
    if (ready_) {
      Mix_HaltChannel(-1);
      cache_.reset();
      Mix_CloseAudio();
    }
    if (owns_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void PlayWav(const std::filesystem::path& file) override {
    if (!ready_) return;
    Mix_HaltChannel(kWavChannel);
    if (Mix_Chunk* chunk = Cached(file)) Mix_PlayChannel(kWavChannel, chunk, 0);
  }

  void CloseEffect(std::string_view alias) override {
    if (!ready_) return;
    auto it = effects_.find(std::string(alias));
    if (it == effects_.end() || !it->second.chunk) return;
    Mix_HaltChannel(it->second.channel);
    it->second.chunk = nullptr;
  }

  bool OpenEffect(const std::filesystem::path& file, std::string_view alias) override {
    if (!ready_) return false;
    CloseEffect(alias);
    Mix_Chunk* chunk = Cached(file);
    if (!chunk) return false;
    Effect& effect = EffectFor(alias);
    if (effect.channel < 0) return false;
    effect.chunk = chunk;
    return true;
  }

  void PlayEffect(std::string_view alias) override {
    if (!ready_) return;
    auto it = effects_.find(std::string(alias));
    if (it == effects_.end() || !it->second.chunk) return;
    Mix_PlayChannel(it->second.channel, it->second.chunk, 0);
  }

 private:
  struct Effect {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
  };

  // A chunk a channel plays or an alias holds must stay.
  bool InUse(const Mix_Chunk* chunk) const {
    for (const auto& [alias, effect] : effects_)
      if (effect.chunk == chunk) return true;
    for (int c = 0; c < channels_; ++c)
      if (Mix_Playing(c) && Mix_GetChunk(c) == chunk) return true;
    return false;
  }

  Mix_Chunk* Cached(const std::filesystem::path& file) {
    return cache_->Get(file, [this](const Mix_Chunk* c) { return InUse(c); });
  }

  // The alias's record, given a channel of its own (more channels are allocated as needed).
  Effect& EffectFor(std::string_view alias) {
    Effect& effect = effects_[std::string(alias)];
    if (effect.channel >= 0) return effect;
    int wanted = static_cast<int>(effects_.size()) + 1;  // + the wave channel
    if (wanted > channels_) channels_ = Mix_AllocateChannels(wanted + kInitialChannels);
    if (wanted <= channels_) effect.channel = wanted - 1;
    return effect;
  }

  std::optional<SoundCache> cache_;
  bool ready_ = false;
  bool owns_subsystem_ = false;
  int channels_ = 0;
  std::map<std::string, Effect> effects_;
};

}  // namespace

std::unique_ptr<Audio> OpenSdlAudio(std::string* error, size_t cache_bytes) {
  return std::make_unique<SdlAudio>(error, cache_bytes);
}

}  // namespace platform
