#pragma once
// Writing map data the way the game reads it: ".map" sub-map files (GBK, quoted fields),
// ".Mxx" count files and the map archive "\Vud.dll".
#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace realm {

// One sub-map as a world source describes it (UTF-8 texts).
struct SubMapSource {
  std::string Name;
  int Width = 0;   // 1..200
  int Height = 0;  // 1..200
  // Width x Height cells, column by column (cell (x, y) at (x - 1) * Height + (y - 1)); the four
  // layer texts of each. Missing cells are written empty.
  std::vector<std::array<std::string, 4>> Cells;
  std::vector<std::string> ScriptLines;

  // Sets layer `layer` (1..4) of cell (x, y), growing Cells as needed; ignored off the map.
  void Set(int x, int y, int layer, std::string text);
};

// The bytes of a ".map" file: name, W and H, the cells column by column (one line of four
// fields each), then one script line per line. A '"' in a text cannot be stored and becomes '.
std::string WriteSubMapFile(const SubMapSource& sub);
// The bytes of a ".Mxx" count file holding `count`.
std::string WriteMapCountFile(int count);

// Adds members (name, bytes) to the ZIP archive `archive`, replacing members of the same name
// and creating the archive when missing. False with `error` set when it cannot be written.
bool AddToMapArchive(const std::filesystem::path& archive,
                     const std::vector<std::pair<std::string, std::string>>& members, std::string* error = nullptr);

// Writes main map `n` into the program folder `folder`: "map/<n>.Mxx" with the number of
// sub-maps and the sub-maps as members NNSS.map of "Vud.dll" (1-based: subs[0] is sub-map 1).
bool WriteMainMap(const std::filesystem::path& folder, int n, const std::vector<SubMapSource>& subs,
                  std::string* error = nullptr);

}  // namespace realm
