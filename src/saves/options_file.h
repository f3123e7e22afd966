#pragma once
// The options file "\Config.cfg": one line of nine comma-separated whole numbers, the eight
// box values in panel order and a ninth value kept as read.
#include <optional>
#include <string>
#include <string_view>

#include "saves/options.h"

namespace realm {

struct Game;

// The nine values of an options file, as texts (the eight box values) and the ninth number.
struct OptionsFileValues {
  std::string box[kOptionBoxCount];
  long long kept = 0;
};

// Parses the file's bytes. Nothing when there are fewer than nine values, a box value is not
// 0, 1 or 2, or the ninth is not a whole number; values past the ninth are ignored.
std::optional<OptionsFileValues> ParseOptionsFile(std::string_view bytes);

// The file's text for the given options: "1,0,0,0,1,0,0,0,0" + CR LF.
std::string FormatOptionsFile(const Options& options);

// Reads the options file at game start: sets the flags, places the minimap box, then sets each
// box's value (a change acts like a click, which rewrites the file). A missing, unreadable or
// malformed file applies the designed starting values instead and writes nothing.
void ReadOptions(Game& game);

// Replaces the options file with the boxes' values and the kept ninth value. False when it
// could not be written (the old file then is untouched).
bool WriteOptions(Game& game);

}  // namespace realm
