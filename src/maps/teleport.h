#pragma once
// Moving the hero: within the current sub-map, to another sub-map, or to another main map.
#include <optional>
#include <string>
#include <string_view>

namespace realm {

struct Game;

// Carries out a teleport line "#move T X Y" (any letter case): T is "ME" (stay in this
// sub-map) or NNSS (main map and sub-map, two digits each); X and Y are the target grid cell.
// Loads the main map when it changes and enters the sub-map, places the minimap and starts
// the teleport sparkle. A target that cannot be reached (bad code, cell off the grid, missing
// or broken map files) leaves the hero and the map as they were, posts a red screen message
// and gives false.
bool TeleportHero(Game& game, std::string_view command);

// The teleport line for a 12-character teleport cell code NNSSXXXXYYYY
// ("#MOVE NNSS XXXX YYYY"); nothing for a code of any other length.
std::optional<std::string> TeleportCommandFromCode(std::string_view code);

}  // namespace realm
