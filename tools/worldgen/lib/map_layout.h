#pragma once
// Readable map sources: a sub-map is a text grid of one-character symbols with a legend that
// says what each symbol puts in the four layers of its cell (floor, object, marker, teleport).
//
//   map 0101 无名村          main map and sub-map in four digits, then the sub-map's name
//   size 40 40              width and height of the sub-map (1..200)
//   origin 1 1              grid cell of the layout's top-left symbol (default 1 1)
//   floor grass             floor of legend entries that name none
//   outside %               symbol for the cells around the grid (10 cells wide; the rest empty)
//   legend                  symbol key=value ... (overrides the shared legend)
//   grid                    the rows, all of one length
//   script                  the entry script: every following line, as written
//
// Legend keys: floor=KIND|NUMBER, object=NAME|PACK/NUMBER, crown=NAME (object on the cell above,
// when it has none), the marker flags block (0), under (0-), low (1), row (2), marker=TEXT,
// npc=NAME image=N frame=D, monster=NAME, teleport=NNSS,X,Y. Lines starting with ';' are comments
// outside the script.
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "problems.h"

namespace worldgen {

struct LegendEntry {
  char symbol = 0;
  std::string floor;     // kind name or tile number as text; empty = the map's default
  std::string object;    // object name or "pack/number"; empty = none
  std::string marker;    // layer-3 text
  std::string teleport;  // layer-4 code, 12 characters
  std::string crown;     // object name put on the cell above
  std::string file;
  int line = 0;
};

using Legend = std::map<char, LegendEntry>;

// Parses legend lines ("symbol key=value ..."), adding to `legend` (later lines override).
void ParseLegendLines(const std::vector<std::string>& lines, const std::string& file, int first_line, Legend& legend,
                      ProblemList& problems);
// Parses a whole shared legend file.
Legend ParseLegendFile(std::string_view text, const std::string& file, ProblemList& problems);

struct MapLayout {
  std::string file;
  int main_map = 0, sub_map = 0;
  std::string name;
  int width = 0, height = 0;
  int origin_x = 1, origin_y = 1;
  std::string default_floor = "grass";
  char outside = 0;
  Legend legend;
  std::vector<std::string> grid;
  int grid_line = 0;
  std::vector<std::string> script;
};

// Parses a layout file; `shared` is the legend every map starts from. Nothing when the header
// is unusable (reported).
std::optional<MapLayout> ParseMapLayout(std::string_view text, const std::string& file, const Legend& shared,
                                        ProblemList& problems);

// Four layer texts of a cell (layers 1..4 at 0..3).
using CellText = std::array<std::string, 4>;

// A sub-map ready to be written: its cells column by column, and its entry script lines.
struct SubMapData {
  int main_map = 0, sub_map = 0;
  std::string name;
  int width = 0, height = 0;
  std::vector<CellText> cells;  // (x - 1) * height + (y - 1)
  std::vector<std::string> script;
  std::string file;  // source layout, for reports

  const CellText& At(int x, int y) const { return cells[static_cast<size_t>(x - 1) * height + (y - 1)]; }
  CellText& At(int x, int y) { return cells[static_cast<size_t>(x - 1) * height + (y - 1)]; }
  bool Inside(int x, int y) const { return x >= 1 && y >= 1 && x <= width && y <= height; }
};

// Resolves a layout into cells: floor tiles by kind (variants spread by position), objects,
// markers and teleport codes. Unknown symbols, kinds and objects are reported.
SubMapData ExpandLayout(const MapLayout& layout, ProblemList& problems);

// Teleport code NNSSXXXXYYYY for a target.
std::string TeleportCode(int main_map, int sub_map, int x, int y);
// NPC marker: "N" + name + frame digit + image in three digits.
std::string NpcMarker(std::string_view name, int frame, int image);

}  // namespace worldgen
