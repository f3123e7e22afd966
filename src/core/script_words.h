#pragma once
// The words and numbers of a script command line. The interpreter reads its commands with
// them, and so do the rules below it that take a command line (teleport, item use).
#include <string>
#include <string_view>

namespace realm {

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
