#pragma once
// The hero's own timers at the start of his tick: regeneration, the HP and MP pools, the
// overlays, poison, paralysis and invisibility.
namespace realm {

struct Game;

// Runs the hero's timers for one pass. False when the rest of the hero's tick must not run
// this pass (the hero is paralysed).
bool TickHeroTimers(Game& game);

}  // namespace realm
