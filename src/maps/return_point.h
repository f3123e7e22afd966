#pragma once
// Entering the hero's return point when a game starts, with the point checked first: a save
// may hold one that no map has.
#include <string>
#include <string_view>

#include "maps/map_loading.h"

namespace realm {

struct Game;
struct PlayerCharacter;

// The start village's cell on main map 1, sub-map 1: where a game starts when the saved return
// point names no place.
inline constexpr int kStartReturnMain = 1, kStartReturnSub = 1, kStartReturnCell = 13;

// Shown when the return point was replaced.
inline constexpr std::string_view kReturnPointReset = "存档中的回城点无效，已回到新手村";

// True when the return point can name a place: main map 0..99, sub-map 1..99, cell on the grid.
bool ReturnPointInRange(const PlayerCharacter& hero);

// The teleport line onto the return point: "#move " + main and sub-map as two digits each,
// then the cell ("#move 0102 30 40").
std::string ReturnPointLine(const PlayerCharacter& hero);

// Loads the return point's main map and teleports the hero onto the point. A point out of
// range or past the map's sub-map count becomes the start village's cell (13, 13) on map 1/1,
// with the screen message above. Not ok (with the reason) when the needed main map cannot be
// loaded or the teleport is refused.
MapLoadResult EnterReturnPoint(Game& game);

}  // namespace realm
