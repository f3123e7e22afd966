#pragma once
// The drop list of a monster kind: "N/name " entries, each followed by one blank.
#include <array>
#include <string>
#include <string_view>

namespace realm {

inline constexpr int kMaxDrops = 30;

// The split form. Entry k (1-based) is at index k - 1: the item `DropNames`[k-1] drops with
// odds one in `DropOdds`[k-1] (kept as the text before the slash).
struct DropList {
  int DropCount = 0;                             // entries taken, 0..30
  std::array<std::string, kMaxDrops> DropNames;  // the item of each entry (after the slash)
  std::array<std::string, kMaxDrops> DropOdds;   // its N of "one in N" (before the slash)
};

// Splits a drop list text. Only entries followed by a blank count (an unterminated last
// entry is not taken); entries without a slash (such as the empty text between two blanks)
// are skipped; entries after the 30th are ignored. Total on any input.
DropList ParseDropList(std::string_view text);

}  // namespace realm
