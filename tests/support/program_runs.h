#pragma once
// Tests that run the built programs (realm-scenario, worldgen, realmgame) as a player would:
// where the programs and the sources are, and the shared checks on what they leave behind.
#include <filesystem>
#include <string>

#include "platform/gfx_image.h"

namespace testsupport {

// A program of the build folder (REALM_BIN_DIR, else the working folder).
std::filesystem::path BuiltProgram(const char* name);

// A file or folder of the source tree (REALM_SOURCE_DIR, else the working folder).
std::filesystem::path SourcePath(const char* relative);

// The whole file as bytes; empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

// Runs a shell command line with its output in `log`; returns the exit status (-1 when the
// command could not be started).
int RunLogged(const std::string& command, const std::filesystem::path& log);

// Single-quoted for the shell.
std::string Quoted(const std::filesystem::path& p);

// `stem` and this process's id under the temp folder, emptied and created afresh; removed when
// the test that made it passes, kept when it fails.
std::filesystem::path FreshTempFolder(const std::string& stem);

// Like FreshTempFolder, for what every test of the process shares (a world built once): removed
// when the process exits.
std::filesystem::path ProcessTempFolder(const std::string& stem);

// Runs the worldgen program: the world sources in `world` built with stand-in art into
// `folder`, its output in `log`; false when the build fails.
bool RunWorldBuild(const std::filesystem::path& world, const std::filesystem::path& folder,
                   const std::filesystem::path& log);

// Runs realm-scenario headless with `seed` on the data folder `folder`: the dumps go to `out`
// (created as needed), the program's output to out/log.txt. Returns the exit status.
int RunScenario(const std::filesystem::path& folder, const std::filesystem::path& scenario,
                const std::filesystem::path& out, int seed);

// Share of pixels that are neither black nor the colour of the first pixel: near 0 for a
// screenshot that shows next to nothing.
double ColouredShare(const platform::Image& image);

}  // namespace testsupport
