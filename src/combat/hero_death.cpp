#include "combat/hero_death.h"

namespace realm {

// Entry points of the death-and-revival work; nothing happens yet beyond the animation.
void HeroDies(Game&) {}
void HeroDyingFirstTick(Game&) {}

}  // namespace realm
