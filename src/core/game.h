#pragma once
// One running copy of the game: its machine services and every module's state. Behaviour is
// free functions taking `Game&`; nothing lives in globals, so a test can hold two games.
#include <filesystem>
#include <memory>
#include <string_view>

#include "core/sound_state.h"
#include "core/combat_state.h"
#include "core/hero_state.h"
#include "core/pass_controls.h"
#include "core/world_state.h"
#include "core/game_tables.h"
#include "core/player_character.h"
#include "core/map_grid.h"
#include "core/texture_store.h"
#include "core/character_files.h"
#include "core/key_bindings.h"
#include "core/options.h"
#include "core/script_state.h"
#include "core/trade_state.h"

namespace platform {
class Clock;
class Random;
class Gfx;
class Window;
class Ui;
class Audio;
class Net;
class Log;
}  // namespace platform

namespace realm {

// The machine as the game sees it. Real backends in the program, null ones in tests.
// Held by shared pointers so two games in one test may share a clock or a network.
// A Game holds every one of them: what its maker leaves empty, the Game fills with the null
// backend, so game code never asks whether a service is there.
struct Services {
  std::shared_ptr<platform::Clock> clock;
  std::shared_ptr<platform::Random> random;
  std::shared_ptr<platform::Gfx> gfx;
  std::shared_ptr<platform::Window> window;
  std::shared_ptr<platform::Ui> ui;
  std::shared_ptr<platform::Audio> audio;
  std::shared_ptr<platform::Net> net;
  // The folder the game reads its data from and writes saves, options and pictures to.
  std::filesystem::path program_folder;
};

struct Game {
  // Empty services become their null backends: a manual clock, a scripted random, drawing
  // that records but does not paint, the headless window, the toolkit over those, silent
  // sound and no network.
  explicit Game(Services services);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Services sys;
  WorldState world;
  MapGrid map;
  TextureStore textures;
  CombatState combat;
  GameTables tables;
  PlayerCharacter hero;
  Options options;
  KeyBindings keys;
  CharacterFiles character_files;
  ScriptState script;
  TradeLink trade;
  SoundState sound;
  HeroInputState hero_input;
  PassControls pass_controls;
  std::unique_ptr<platform::Log> problem_log;

  platform::Clock& clock() { return *sys.clock; }
  platform::Random& random() { return *sys.random; }
  platform::Gfx& gfx() { return *sys.gfx; }
  platform::Window& window() { return *sys.window; }
  platform::Ui& ui() { return *sys.ui; }
  platform::Audio& audio() { return *sys.audio; }
  platform::Net& net() { return *sys.net; }
  // Where problems are written in detail for the developer; standard error until the program
  // gives it a file.
  platform::Log& log() { return *problem_log; }

  // A game path ("\date\Mon\1.zb") resolved in the program folder, letter case ignored.
  std::filesystem::path Path(std::string_view game_path) const;
};

}  // namespace realm
