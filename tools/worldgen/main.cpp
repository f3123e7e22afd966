// worldgen: builds the data folder of the demo world, or checks a data folder.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "platform/program_arguments.h"

#include "world_builder.h"
#include "world_check.h"
#include "world_sources.h"

namespace {

// Command line front end: main picks build or check from the first argument, passes the folder on,
// and prints the collected problems to stderr and a summary to stdout. The exit code is 0 for
// success, 1 for a failed build or a check with problems, and 2 for wrong usage.
int Usage() {
  std::fprintf(stderr,
               "usage: worldgen build FOLDER [--world DIR] [--minimal-art]\n"
               "       worldgen check FOLDER\n");
  return 2;
}

void Print(const worldgen::ProblemList& problems) {
  for (const auto& p : problems.Items()) std::fprintf(stderr, "%s\n", worldgen::FormatProblem(p).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args = platform::Utf8Arguments(argc, argv);
  // Both commands need a folder, so this comes before args[1] and args[2] are read.
  if (argc < 3) return Usage();
  const std::string command = args[1];
  const std::filesystem::path folder = platform::PathFromUtf8(args[2]);
  worldgen::ProblemList problems;
  if (command == "build") {
    // The sources: --world, else ./world, else the source tree the program was built from.
    std::filesystem::path world =
        std::filesystem::is_directory("world") ? std::filesystem::path("world") : worldgen::SourceTreeWorldFolder();
    worldgen::BuildOptions options;
    for (int i = 3; i < argc; ++i) {
      const std::string& arg = args[i];
      // A "--world" with no value after it matches neither option and ends in the usage text. The
      // ++i consumes the value so that it isn't read as an option.
      if (arg == "--world" && i + 1 < argc)
        world = platform::PathFromUtf8(args[++i]);
      else if (arg == "--minimal-art")
        options.art = worldgen::ArtDetail::Minimal;
      else
        return Usage();
    }
    worldgen::BuildSummary summary;
    const bool ok = worldgen::BuildWorld(world, folder, options, problems, &summary);
    Print(problems);
    // Success depends on the builder's result alone, so a build can print problems and still
    // return 0.
    if (!ok) return 1;
    std::printf("worldgen: wrote %d files, %.1f MB, in %.2f s\n", summary.files, summary.bytes / 1048576.0,
                summary.seconds);
    return 0;
  }
  if (command == "check") {
    if (argc != 3) return Usage();
    const int checked = worldgen::CheckWorld(folder, problems);
    Print(problems);
    std::printf("worldgen: checked %d files, %zu problem(s)\n", checked, problems.Size());
    return problems.Empty() ? 0 : 1;
  }
  return Usage();
}
