#pragma once
// The options file "\Config.cfg": one line of nine comma-separated whole numbers, the eight
// box values in panel order and a ninth value kept as read.
#include <optional>
#include <string>
#include <string_view>

#include "core/options.h"

namespace realm {

struct Game;

// The nine values of an options file, as texts (the eight box values) and the ninth number.
// A value that is missing or not what its place holds is left out; the others still count.
struct OptionsFileValues {
  std::string box[kOptionBoxCount];  // "0", "1" or "2"; empty when unreadable
  std::optional<long long> kept;     // the ninth value when it is a whole number
};

// Parses the file's bytes value by value: a box value other than 0, 1 or 2, a missing value or
// a ninth that is no whole number leaves just that value out. A byte-order mark in front is
// passed over; values past the ninth are ignored.
OptionsFileValues ParseOptionsFile(std::string_view bytes);

// The file's text for the given options: "1,0,0,0,1,0,0,0,0" + CR LF.
std::string FormatOptionsFile(const Options& options);

// Reads the options file at game start: sets the flags, places the minimap box, then sets each
// box's value (a change acts like a click, which rewrites the file). Each value the file lacks
// or holds wrongly keeps its designed starting value; a missing file changes nothing.
void ReadOptions(Game& game);

// Replaces the options file with the boxes' values and the kept ninth value. False when it
// could not be written (the old file then is untouched); the first of a run of failures is
// shown as a screen message.
bool WriteOptions(Game& game);

}  // namespace realm
