/*
 * Finds built programs and source files through environment variables, runs the programs through
 * the shell and reads back what they leave. The command builders put each path through Quoted,
 * because a shell parses the whole line, and pass the result to RunLogged, which captures the
 * output and reduces the wait status to one exit code.
 */
#include "program_runs.h"

#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/paths.h"

namespace testsupport {

namespace fs = std::filesystem;

namespace {
fs::path FromEnv(const char* variable) {
  const char* dir = std::getenv(variable);
  return fs::path(dir ? dir : ".");
}
}  // namespace

fs::path BuiltProgram(const char* name) { return FromEnv("REALM_BIN_DIR") / name; }

fs::path SourcePath(const char* relative) { return FromEnv("REALM_SOURCE_DIR") / relative; }

std::string ReadText(const fs::path& file) {
  std::string text;
  if (!platform::ReadWholeFile(file, text)) text.clear();
  return text;
}

std::string Quoted(const fs::path& p) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped one
  // and reopens it: it's becomes 'it'\''s'.
  for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

fs::path FreshTempFolder(const std::string& stem) {
  const fs::path root = fs::temp_directory_path() / (stem + "-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

bool RunWorldBuild(const fs::path& world, const fs::path& folder, const fs::path& log) {
  const std::string cmd = Quoted(BuiltProgram("worldgen")) + " build " + Quoted(folder) + " --world " + Quoted(world) +
                          " --minimal-art";
  return RunLogged(cmd, log) == 0;
}

int RunScenario(const fs::path& folder, const fs::path& scenario, const fs::path& out, int seed) {
  // The shell opens out/log.txt before it starts the program, so the folder must exist by then.
  fs::create_directories(out);
  const std::string cmd = Quoted(BuiltProgram("realm-scenario")) + " --seed " + std::to_string(seed) + " --out " +
                          Quoted(out) + " " + Quoted(folder) + " " + Quoted(scenario);
  return RunLogged(cmd, out / "log.txt");
}

int RunLogged(const std::string& command, const fs::path& log) {
  const int status = std::system((command + " > " + Quoted(log) + " 2>&1").c_str());
  // A shell ended by a signal also gives -1, while a program the shell cannot find comes back as
  // 127.
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

double ColouredShare(const platform::Image& image) {
  if (image.pixels.empty()) return 0;
  size_t coloured = 0;
  for (const platform::Color& c : image.pixels) {
    if ((c.r | c.g | c.b) != 0 && !(c == image.pixels.front())) ++coloured;
  }
  return static_cast<double>(coloured) / static_cast<double>(image.pixels.size());
}

}  // namespace testsupport
