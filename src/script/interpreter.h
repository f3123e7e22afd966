#pragma once
// The script interpreter's entry points.
#include <string>
#include <string_view>

namespace realm {

struct Game;

// Runs a script text (lines end with CR LF or "@"). A start line below 1 runs it from the
// first line without showing the dialog panel (a sub-map's entry script).
void RunScript(Game& game, std::string_view text, int start_line);

// Argument `n` (1-based) of a command line whose words are separated by single blanks: two
// blanks in a row give an empty argument, asking past the last argument gives the last one,
// and n = 0 gives an empty text.
std::string ScriptWord(std::string_view line, int n);

}  // namespace realm
