#pragma once
// The map files and the game databases of the data folder, written through the game's own
// writers so that the game reads exactly what was meant.
#include <filesystem>
#include <vector>

#include "map_layout.h"
#include "output_folder.h"
#include "problems.h"
#include "world_sources.h"

namespace worldgen {

// "\map\<n>.Mxx" for every main map and the archive "\Vud.dll" with every sub-map; the
// sub-maps of a main map must be numbered 1, 2, ... without gaps (reported otherwise).
void WriteMapFiles(const std::vector<SubMapData>& submaps, OutputFolder& out, ProblemList& problems);

// The item, monster and NPC databases and the new-character template.
void WriteGameDatabases(const WorldSources& sources, OutputFolder& out, ProblemList& problems);

}  // namespace worldgen
