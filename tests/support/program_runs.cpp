/*
 * Runs the built programs through the shell and looks after the temp folders they work in. Command
 * lines are put together from paths found through the environment, quoted, and handed to one
 * function that sends the output to a log and turns the result into an exit status. A gtest
 * listener removes the folders of passed tests and suites, while process-wide ones go when static
 * objects are destroyed at exit. The folder of a log must exist before a run, because the shell
 * opens the log first.
 */
#include "program_runs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <sys/wait.h>
#include <vector>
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
  // Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  for (char c : p.string()) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

namespace {
// A program folder holds a whole built world (100-250 MB), and a test run makes dozens: the
// folders of a test that passed go when it ends, those of a failed one stay for a look.
class TempFolderSweeper : public ::testing::EmptyTestEventListener {
 public:
  // A folder made in a test goes with that test; one made while a suite sets up goes with the suite.
  void Keep(const fs::path& folder) {
    std::lock_guard lock(mutex_);
    const bool in_test = ::testing::UnitTest::GetInstance()->current_test_info() != nullptr;
    (in_test ? test_folders_ : suite_folders_).push_back(folder);
  }

  void OnTestEnd(const ::testing::TestInfo& test) override {
    Sweep(test_folders_, test.result() != nullptr && !test.result()->Failed());
  }

  void OnTestSuiteEnd(const ::testing::TestSuite& suite) override { Sweep(suite_folders_, !suite.Failed()); }

 private:
  void Sweep(std::vector<fs::path>& folders, bool passed) {
    std::vector<fs::path> made;
    {
      // Emptying the list under the lock lets the slow deletion run without it. It also happens
      // after a failure, so a later test that passes does not remove the folders kept for the
      // failed one.
      std::lock_guard lock(mutex_);
      made.swap(folders);
    }
    if (!passed) return;
    for (const fs::path& folder : made) {
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
  }

  std::mutex mutex_;
  std::vector<fs::path> test_folders_;
  std::vector<fs::path> suite_folders_;
};

TempFolderSweeper& Sweeper() {
  // Owned by gtest's listener list once appended.
  static TempFolderSweeper* sweeper = [] {
    auto* made = new TempFolderSweeper;
    ::testing::UnitTest::GetInstance()->listeners().Append(made);
    return made;
  }();
  return *sweeper;
}
}  // namespace

namespace {
fs::path EmptyTempFolder(const std::string& stem) {
  // The same stem gives the same path within one process, so a second call wipes what the first
  // one made; folders in use together need different stems.
  const fs::path root = fs::temp_directory_path() / (stem + "-" + std::to_string(::getpid()));
  fs::remove_all(root);
  fs::create_directories(root);
  return root;
}

// Folders that serve every test of the process, removed when it exits.
struct ProcessFolders {
  std::mutex mutex;
  std::vector<fs::path> folders;
  ~ProcessFolders() {
    for (const fs::path& folder : folders) {
      // An exception leaving a destructor would end the process, so errors go into `ec` and the
      // next folder is still tried.
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
  }
};
}  // namespace

fs::path FreshTempFolder(const std::string& stem) {
  const fs::path root = EmptyTempFolder(stem);
  Sweeper().Keep(root);
  return root;
}

fs::path ProcessTempFolder(const std::string& stem) {
  static ProcessFolders made;
  const fs::path root = EmptyTempFolder(stem);
  std::lock_guard lock(made.mutex);
  made.folders.push_back(root);
  return root;
}

bool RunWorldBuild(const fs::path& world, const fs::path& folder, const fs::path& log) {
  const std::string cmd =
      Quoted(BuiltProgram("worldgen")) + " build " + Quoted(folder) + " --world " + Quoted(world) + " --minimal-art";
  return RunLogged(cmd, log) == 0;
}

int RunScenario(const fs::path& folder, const fs::path& scenario, const fs::path& out, int seed) {
  // Made before the run, since log.txt inside it is opened by the shell.
  fs::create_directories(out);
  const std::string cmd = Quoted(BuiltProgram("realm-scenario")) + " --seed " + std::to_string(seed) + " --out " +
                          Quoted(out) + " " + Quoted(folder) + " " + Quoted(scenario);
  return RunLogged(cmd, out / "log.txt");
}

int RunLogged(const std::string& command, const fs::path& log) {
  // A program the shell cannot find gives 127, the shell's own exit status, and not -1.
  const int status = std::system((command + " > " + Quoted(log) + " 2>&1").c_str());
  if (status == -1 || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

double ColouredShare(const platform::Image& image) {
  if (image.pixels.empty()) return 0;
  size_t coloured = 0;
  for (const platform::Color& c : image.pixels) {
    // The first pixel stands for the background. For black, black, red, red the result is 2 / 4 =
    // 0.5; an image of one colour gives 0.
    if ((c.r | c.g | c.b) != 0 && !(c == image.pixels.front())) ++coloured;
  }
  return static_cast<double>(coloured) / static_cast<double>(image.pixels.size());
}

}  // namespace testsupport
