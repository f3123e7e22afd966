#pragma once
// The loaded main map and the working grids of the current sub-map.
namespace realm {

// Filled in by the maps work.
struct MapGrid {};

}  // namespace realm
