#pragma once
// Small map worlds in a temporary program folder, and a headless game on them.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "map_writer.h"
#include "core/monster_kind.h"
#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/random.h"
#include "platform/ui.h"
#include "platform/window_headless.h"
#include "support/scratch_folder.h"
#include "support/sub_maps.h"

namespace realm::maps_test {

using TempFolder = testsupport::ScratchFolder;

inline std::unique_ptr<Game> MakeGame(const std::filesystem::path& folder) {
  Services s;
  s.clock = std::make_shared<platform::ManualClock>();
  s.random = std::make_shared<platform::ScriptedRandom>();
  s.program_folder = folder;
  return std::make_unique<Game>(std::move(s));
}

// The same with the null drawing backend, a headless window and the toolkit, so message boxes
// and controls can be looked at.
inline std::unique_ptr<Game> MakeUiGame(const std::filesystem::path& folder) {
  Services s;
  auto clock = std::make_shared<platform::ManualClock>();
  auto window = std::make_shared<platform::HeadlessWindow>();
  s.clock = clock;
  s.random = std::make_shared<platform::ScriptedRandom>();
  s.gfx = std::make_shared<platform::NullGfx>();
  s.window = window;
  s.ui = std::make_shared<platform::Ui>(*window, *s.gfx, *clock);
  s.program_folder = folder;
  return std::make_unique<Game>(std::move(s));
}

// A monster table row with a name, hit points and a tint.
inline MonsterKind Kind(std::string name, int hp, int r = 255, int g = 255, int b = 255, int a = 255) {
  MonsterKind k;
  k.MonName = std::move(name);
  k.Hp = hp;
  k.R = r;
  k.G = g;
  k.B = b;
  k.A = a;
  return k;
}

// A sub-map of the given size with nothing in it.
using testsupport::EmptySubMap;

}  // namespace realm::maps_test
