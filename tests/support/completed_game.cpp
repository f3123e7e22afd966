/*
 * Runs a save through a temporary Game on test services, so that the file is read and written by
 * the same code the game uses.
 */
#include "support/completed_game.h"

#include <memory>

#include "core/game.h"
#include "platform/audio_null.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "saves/load_game.h"
#include "saves/save_file.h"
#include "saves/save_game.h"

namespace testsupport {

std::string MarkGameCompleted(const std::filesystem::path& folder, std::string_view id) {
  realm::Services s;
  s.clock = std::make_shared<platform::ManualClock>(1000);
  s.random = std::make_shared<platform::ScriptedRandom>();
  s.audio = std::make_shared<platform::RecordingAudio>();
  s.program_folder = folder;
  realm::Game game(s);
  auto saved = realm::ReadSaveFile(realm::SaveFilePath(game, id), id);
  if (!saved.ok()) return "cannot read the save of " + std::string(id) + ": " + saved.error().message;
  realm::ApplyLoadedCharacter(game, *saved);
  // The save keeps the cell the view shows.
  game.world.ViewX = saved->hero.X - 7;
  // Both view cells must be set before saving: the view starts 7 cells up-left of the hero, so a
  // hero at 20 gives 13.
  game.world.ViewY = saved->hero.Y - 7;
  game.hero.EventFlags[20] = 1;
  if (!realm::SaveGame(game)) return "cannot save " + std::string(id);
  return {};
}

}  // namespace testsupport
