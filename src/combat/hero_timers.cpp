#include "combat/hero_timers.h"

namespace realm {

// Entry point of the hero-timers work (regeneration, pools, poison, paralysis, invisibility);
// until it lands no timer runs and the hero may always act.
bool TickHeroTimers(Game&) { return true; }

}  // namespace realm
