#pragma once
// The hero's record and the fight's state as sections of the scenario dump.
namespace platform {
class JsonWriter;
}

namespace realm {

struct Game;

// Each writes one object value (after its key): the hero's record with his worn, belt, bag
// and bank items, skills and story flags; the live monster slots; the ground items; the
// fight counters, the spirit and the shown screen messages.
void DumpHero(platform::JsonWriter& j, const Game& game);
void DumpMonsters(platform::JsonWriter& j, const Game& game);
void DumpGroundItems(platform::JsonWriter& j, const Game& game);
void DumpCombat(platform::JsonWriter& j, const Game& game);

}  // namespace realm
