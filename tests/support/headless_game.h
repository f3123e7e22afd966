#pragma once
// A Game on headless services in a fresh temporary program folder: a manual clock, a scripted
// random sequence, a recording sound service, the null drawing backend, a headless window and
// the window toolkit over them. The folder is removed at the end.
#include <filesystem>
#include <memory>
#include <string_view>

#include "core/game.h"
#include "platform/audio_null.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_headless.h"
#include "support/scratch_folder.h"

namespace testsupport {

// Writes a short valid PCM wave file (creating its folder); false when it cannot be written.
bool WriteTestWave(const std::filesystem::path& file);

// Writes a file's bytes (creating its folder); false when it cannot be written.
bool WriteTestFile(const std::filesystem::path& file, std::string_view bytes);

struct HeadlessGame {
  // `random_fallback` is what the random service draws once its scripted draws run out.
  explicit HeadlessGame(double random_fallback = 0.0);
  ScratchFolder folder;
  std::shared_ptr<platform::ManualClock> clock;
  std::shared_ptr<platform::ScriptedRandom> random;
  std::shared_ptr<platform::RecordingAudio> audio;
  std::shared_ptr<platform::NullGfx> gfx;
  std::shared_ptr<platform::HeadlessWindow> window;
  std::shared_ptr<platform::Ui> ui;
  realm::Game game;
};

}  // namespace testsupport
