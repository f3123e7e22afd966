#pragma once
// Building a complete data folder from the world sources, and the small fixture worlds that
// tests start games on.
#include <cstdint>
#include <filesystem>

#include "art_output.h"
#include "problems.h"

namespace worldgen {

struct BuildOptions {
  ArtDetail art = ArtDetail::Full;
};

struct BuildSummary {
  int files = 0;
  uint64_t bytes = 0;
  double seconds = 0;
};

// Writes every file of the data folder `out` (created as needed; files of the same names are
// replaced) from the sources in `world_dir`. False when the sources have problems or a file
// cannot be written; `problems` says which, with file and line.
bool BuildWorld(const std::filesystem::path& world_dir, const std::filesystem::path& out, const BuildOptions& options,
                ProblemList& problems, BuildSummary* summary = nullptr);

struct FixtureOptions {
  // Full pixel art takes a few seconds; the stand-ins keep every count and format.
  ArtDetail art = ArtDetail::Minimal;
  // Sources to build from; empty means the demo world of this source tree.
  std::filesystem::path world_dir;
};

// Builds a fixture world (by default the demo world with stand-in art) into `folder` for
// tests; false, with the problems printed to stderr, when that fails.
bool BuildFixtureWorld(const std::filesystem::path& folder, const FixtureOptions& options = {});

}  // namespace worldgen
