#pragma once
// Loading a whole main map: its count file, every sub-map read from the map archive in memory
// into MapGrid, with the monsters its markers place.
#include <string>
#include <vector>

namespace realm {

struct Game;

struct MapLoadResult {
  bool ok = false;
  // Why the main map was not loaded, as the player is told (empty when ok).
  std::string error;
  // The same in detail for reports and data checks: file and problem.
  std::string detail;
  // The main map does not exist: it has no count file (as opposed to a damaged one).
  bool no_such_map = false;
  // Texts of the message boxes shown for non-numeric floor/object fields, in order.
  std::vector<std::string> boxes;
  // Data dropped while loading (monsters past 300, script lines past 999), one line each.
  std::vector<std::string> warnings;
};

// Game path of main map n's count file ("\map\3.Mxx").
std::string MapCountPath(int main_map);
// Archive member of a sub-map ("0301.map").
std::string SubMapFileName(int main_map, int sub_map);

// Loads main map `n` (0..99) into MapGrid, replacing the previous one, and sets MainMap; does
// not enter a sub-map. When anything is missing or unreadable the previous map, MainMap and
// the working grids stay as they were and the result says why.
MapLoadResult LoadMainMap(Game& game, int n);
// As LoadMainMap, but also refuses a main map that has no sub-map `needed_sub`, so a teleport
// never lands in a sub-map that does not exist.
MapLoadResult LoadMainMapWith(Game& game, int n, int needed_sub);

}  // namespace realm
