#pragma once
// The script interpreter: splitting a script into lines, running it with the single-level
// condition state, the dialog text and buttons, and the jump to a label.
#include <string>
#include <string_view>

#include "core/script_words.h"

namespace realm {

struct Game;

// Runs a script text (lines end with CR LF or "@"; the text is upper-cased first). A start
// line of 1 or more shows the dialog panel `Pspt` and runs from that line; below 1 runs from
// the first line without showing it (a sub-map's entry script). Outside text is bounded: at
// most 999 lines are kept (later ones are dropped), a run with its "#GOTO"s spends at most
// kMaxScriptWork and nests at most kMaxScriptDepth deep; past a bound every run in progress
// ends. "#GAMEEND" ends the program: every run in progress ends with it.
void RunScript(Game& game, std::string_view text, int start_line);

// The jump of "#GOTO" and of the dialog buttons: "OVER" closes the dialog panels; otherwise
// the dialog script restarts at the first line equal to "#LABEL " + label; nothing when there
// is no such line.
void GotoLabel(Game& game, std::string_view label);

}  // namespace realm
