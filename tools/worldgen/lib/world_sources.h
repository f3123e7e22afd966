#pragma once
// The demo world's sources, as a designer edits them in the folder `world/`:
//   Item.tsv                   table `Item`, one header line of column names
//   Mon1.tsv .. Mon3.tsv       tables `Mon1`..`Mon3`, one per difficulty
//   maps/legend.txt            symbols shared by every map layout
//   maps/*.txt                 one layout per sub-map (see map_layout.h)
//   npcs/<sub-map name>.txt    the NPC scripts of that sub-map: "[name]" starts an NPC
//   art.txt, sounds.txt        recipes (see recipes.h)
//   help.htm                   the help page
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "map_layout.h"
#include "problems.h"
#include "recipes.h"
#include "tsv_table.h"

namespace worldgen {

// One row of table `NPC`.
struct NpcScript {
  std::string code;  // "N" + name
  std::string map;   // sub-map name
  std::vector<std::string> lines;
  std::string file;
  int line = 0;  // line of the "[name]" header
};

struct WorldSources {
  TsvTable items;
  std::array<TsvTable, 3> monsters;
  std::vector<MapLayout> layouts;
  std::vector<NpcScript> npcs;
  ArtRecipes art;
  SoundRecipes sounds;
  std::string help_html;
};

// Parses one NPC script file of sub-map `map`.
std::vector<NpcScript> ParseNpcScripts(std::string_view text, const std::string& map, const std::string& file,
                                       ProblemList& problems);

// Reads every source under `dir`; file names in problems are relative to `dir`. Nothing when a
// required file is missing.
std::optional<WorldSources> LoadWorldSources(const std::filesystem::path& dir, ProblemList& problems);

// The folder `world/` of the source tree, found from REALM_SOURCE_DIR or above the running
// program (build folders live inside the tree); empty when not found. For tests and fixtures.
std::filesystem::path SourceTreeWorldFolder();

}  // namespace worldgen
