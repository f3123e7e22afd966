#include "script/interpreter.h"

#include "core/game.h"
#include "platform/text.h"

namespace realm {

// The interpreter proper (lines, conditions, commands, the dialog panel) fills this in; until
// then a sub-map's entry script is handed over here and nothing runs.
void RunScript(Game& game, std::string_view text, int start_line) {
  (void)game;
  (void)text;
  (void)start_line;
}

std::string ScriptWord(std::string_view line, int n) {
  // The "!" makes sure the last real argument is followed by a blank.
  std::string rest = std::string(line) + " !";
  const size_t first = rest.find(' ');
  rest.erase(0, first + 1);
  std::string word;
  while (n > 0) {
    const size_t blank = rest.find(' ');
    if (blank == std::string::npos) break;
    word = platform::Trim(std::string_view(rest).substr(0, blank));
    rest.erase(0, blank + 1);
    --n;
  }
  return word;
}

}  // namespace realm
