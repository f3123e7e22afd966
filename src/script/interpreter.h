#pragma once
// The script interpreter: splitting a script into lines, running it with the single-level
// condition state, the dialog text and buttons, and the jump to a label.
#include <string>
#include <string_view>

namespace realm {

struct Game;

// Runs a script text (lines end with CR LF or "@"; the text is upper-cased first). A start
// line of 1 or more shows the dialog panel `Pspt` and runs from that line; below 1 runs from
// the first line without showing it (a sub-map's entry script). Outside text is bounded: at
// most 999 lines are kept (later ones are dropped), a run with its "#GOTO"s spends at most
// kMaxScriptWork and nests at most kMaxScriptDepth deep; past a bound every run in progress
// ends. "#GAMEEND" does not come back (GameEnded).
void RunScript(Game& game, std::string_view text, int start_line);

// The jump of "#GOTO" and of the dialog buttons: "OVER" closes the dialog panels; otherwise
// the dialog script restarts at the first line equal to "#LABEL " + label; nothing when there
// is no such line.
void GotoLabel(Game& game, std::string_view label);

// Argument `n` (1-based) of a command line whose words are separated by single blanks: two
// blanks in a row give an empty argument, asking past the last argument gives the last one,
// and n = 0 gives an empty text.
std::string ScriptWord(std::string_view line, int n);

// The leading-number rule of script arguments: the number the word starts with, rounded
// down ("12abc" 12, "abc" 0, "-2.5" -3), held to the 32-bit range.
int ScriptNumber(std::string_view word);

// Counts and gold amounts: the number the word starts with rounded to the nearest whole
// number, halves to even ("2.5" 2), held to the 32-bit range; 0 when it starts with none.
int ScriptRoundedNumber(std::string_view word);

}  // namespace realm
