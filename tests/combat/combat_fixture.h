#pragma once
// A bare game for the fight rules: manual clock, scripted draws, no window or sound.
#include <memory>
#include <vector>

#include "core/game.h"
#include "platform/clock.h"
#include "platform/random.h"

namespace combattest {

struct BareGame {
  std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>(100000);
  std::shared_ptr<platform::ScriptedRandom> random = std::make_shared<platform::ScriptedRandom>();
  realm::Game game{realm::Services{clock, random, nullptr, nullptr, nullptr, nullptr, nullptr, {}}};

  // Queues draws to be handed out in order (after them: 0.0).
  void Draws(std::initializer_list<double> rs) {
    for (double r : rs) random->Push(r);
  }
};

}  // namespace combattest
