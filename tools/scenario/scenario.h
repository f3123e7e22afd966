#pragma once
// Scenario files: one step per line, run against a game from inside its own event polling, so
// the game keeps its natural control flow (title screens, menus, the main loop) while the
// steps act as the player.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace realm {
struct Game;
}

namespace scenario {

struct Step {
  std::string file;               // the scenario file the step was written in, for messages
  int line = 0;                   // line in that file
  std::string verb;               // "click", "key", "turns", ...
  std::vector<std::string> args;  // words after the verb; `type` keeps its text whole
};

// The text of a file named by an `include` step; nullopt when it cannot be read.
using ReadFile = std::function<std::optional<std::string>(const std::filesystem::path&)>;

// Parses the scenario text of `file`. Blank lines and lines starting with '#' are skipped;
// `include PATH` puts the steps of another file in its place (PATH relative to the folder of
// the file that names it), read through `read`. Unknown verbs, wrong argument counts, a
// malformed `expect`, an include that cannot be read or that comes back to a file already
// being read are errors ("FILE line N: ...") in `error`; the result is then empty.
std::vector<Step> ParseScenario(const std::string& text, const std::filesystem::path& file, const ReadFile& read,
                                std::string* error);

// Reads and parses a scenario file from disk, with its includes.
std::vector<Step> LoadScenario(const std::filesystem::path& file, std::string* error);

// "FILE line N" for messages about a step.
std::string Where(const Step& step);

// A step failed (unknown control, a wait that ran out): the run ends with this message.
struct ScenarioFailed {
  std::string message;
};

class Runner;

}  // namespace scenario
