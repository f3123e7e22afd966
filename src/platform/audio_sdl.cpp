#include "platform/audio_sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string_view>

namespace platform {
namespace {

// Channel 0 is the wave channel; each effect alias gets a channel of its own on first use.
constexpr int kWavChannel = 0;
constexpr int kInitialChannels = 16;

class SdlAudio final : public Audio {
 public:
  explicit SdlAudio(std::string* error) {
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
      FreeChunk(wav_chunk_);
      for (auto& [alias, effect] : effects_) FreeChunk(effect.chunk);
      Mix_CloseAudio();
    }
    if (owns_subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void PlayWav(const std::filesystem::path& file) override {
    if (!ready_) return;
    Mix_HaltChannel(kWavChannel);
    FreeChunk(wav_chunk_);
    wav_chunk_ = Mix_LoadWAV(file.c_str());
    if (wav_chunk_) Mix_PlayChannel(kWavChannel, wav_chunk_, 0);
  }

  void CloseEffect(std::string_view alias) override {
    if (!ready_) return;
    auto it = effects_.find(std::string(alias));
    if (it == effects_.end() || !it->second.chunk) return;
    Mix_HaltChannel(it->second.channel);
    FreeChunk(it->second.chunk);
    it->second.chunk = nullptr;
  }

  bool OpenEffect(const std::filesystem::path& file, std::string_view alias) override {
    if (!ready_) return false;
    CloseEffect(alias);
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return false;
    Effect& effect = EffectFor(alias);
    if (effect.channel < 0) {
      FreeChunk(chunk);
      return false;
    }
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

  static void FreeChunk(Mix_Chunk*& chunk) {
    if (chunk) Mix_FreeChunk(chunk);  // halts any channel still playing it
    chunk = nullptr;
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

  bool ready_ = false;
  bool owns_subsystem_ = false;
  int channels_ = 0;
  Mix_Chunk* wav_chunk_ = nullptr;
  std::map<std::string, Effect> effects_;
};

}  // namespace

std::unique_ptr<Audio> OpenSdlAudio(std::string* error) {
  return std::make_unique<SdlAudio>(error);
}

}  // namespace platform
