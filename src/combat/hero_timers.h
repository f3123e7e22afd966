#pragma once
// The hero's own timers at the start of his tick: regeneration, the HP and MP pools, the
// overlays, poison, paralysis and invisibility.
namespace realm {

struct Game;

// Runs the hero's timers for one pass. False when the rest of the hero's tick must not run
// this pass (the hero is paralysed).
bool TickHeroTimers(Game& game);

// Regeneration interval in ms for a level of 自然之力 (skill 6): 8000, 6000, 5000, 3500;
// levels above 3 count as 3, below 0 as 0.
int RegenIntervalForLevel(int level);

}  // namespace realm
