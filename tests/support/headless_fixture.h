#pragma once
// The base of the fixtures that build a world of their own on a headless game (the
// game-master panel's, the scripts'): the game reached as `*fixture` and `fixture->`, its
// services by name, and what their tests read off it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/headless_game.h"

namespace testsupport {

class HeadlessFixture {
 public:
  // `random_fallback`: what the random service draws once its scripted draws run out.
  explicit HeadlessFixture(double random_fallback) : headless(random_fallback) {}

  realm::Game& operator*() { return *game; }
  realm::Game* operator->() { return game; }
  platform::Ui& ui() { return game->ui(); }

  // Texts of the screen messages in use.
  std::vector<std::string> Messages() const;
  // Bag slots holding `name`.
  int BagCount(std::string_view name) const;
  // File names (without folder) sent to the wave channel, in order, played or not.
  std::vector<std::string> Wavs() const;

  HeadlessGame headless;
  realm::Game* game = &headless.game;
  std::shared_ptr<platform::RecordingAudio>& audio = headless.audio;
  std::shared_ptr<platform::ManualClock>& clock = headless.clock;
  std::shared_ptr<platform::HeadlessWindow>& window = headless.window;
  std::shared_ptr<platform::ScriptedRandom>& random = headless.random;
  const ScratchFolder& folder = headless.folder;
};

}  // namespace testsupport
