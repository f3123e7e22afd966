#include "combat/hero_swing.h"

#include <algorithm>

#include "core/game.h"

namespace realm {

// Entry point of the combat work. For now only the swing's pace and its end, so an attack
// started by the hero's input returns to standing; the swing kinds, sounds and effects come
// with the combat rules.
void HeroSwingTick(Game& game) {
  WorldState& w = game.world;
  const int speed = game.hero.DcSpeed;
  const int frame_every = std::max(1, 11 - speed);
  if (w.ActionTick % frame_every == 0) {
    w.AnimStep += 1;
    w.HeroFrame = w.Facing * 6 + 128 + w.AnimStep;
    if (w.AnimStep == 5) HeroBlow(game);
  }
  if (w.ActionTick >= 56 - 5 * speed) {
    w.Action = ActionState::Stand;
    w.AnimStep = 0;
    w.ActionTick = -1;
    w.HeroTint.r = w.HeroTint.g = w.HeroTint.b = 255;
  }
}

// Entry point of the combat work: hit, damage and the blow's sounds. Nothing happens yet.
void HeroBlow(Game&) {}

}  // namespace realm
