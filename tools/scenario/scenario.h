#pragma once
// Scenario files: one step per line, run against a game from inside its own event polling, so
// the game keeps its natural control flow (title screens, menus, the main loop) while the
// steps act as the player.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace realm {
struct Game;
}

namespace scenario {

struct Step {
  int line = 0;                    // line in the scenario file, for error messages
  std::string verb;                // "click", "key", "turns", ...
  std::vector<std::string> args;   // words after the verb; `type` keeps its text whole
};

// Parses a scenario text. Blank lines and lines starting with '#' are skipped. Unknown verbs
// and wrong argument counts are errors ("line N: ...") in `error`; the result is then empty.
std::vector<Step> ParseScenario(const std::string& text, std::string* error);

// A step failed (unknown control, a wait that ran out): the run ends with this message.
struct ScenarioFailed {
  std::string message;
};

class Runner;

}  // namespace scenario
