#pragma once
// The data check: reads every file of a data folder the way the game does and reports each
// problem with its file and line: maps and their cells (unknown monster names, teleports to a
// missing map or a blocked cell, NPCs without a script), scripts (items missing from `Item`,
// unknown monsters, missing labels, bad teleports), the databases, every image pack and its
// records, offset files, loose images, effects, sounds and the options files.
#include <filesystem>

#include "problems.h"

namespace worldgen {

// Checks the data folder `folder`; returns the number of files read. `problems` receives one
// entry per problem found (none for a sound folder).
int CheckWorld(const std::filesystem::path& folder, ProblemList& problems);

}  // namespace worldgen
