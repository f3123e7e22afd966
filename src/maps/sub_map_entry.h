#pragma once
// Entering a sub-map of the loaded main map.
namespace realm {

struct Game;

// Makes sub-map `s` (1..SubMapCount) current: minimap picture, fresh working grids (corpses,
// ground items, occupancy from the map's blocking codes), every monster slot from its
// template at full hit points, then the sub-map's entry script. Sets SubMap. A sub-map that
// the loaded main map does not have changes nothing and gives false.
bool EnterSubMap(Game& game, int s);

}  // namespace realm
