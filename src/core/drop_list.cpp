/*
 * Cuts a drop text into odds and names: "3/a 5/b" yields only 3 and a, since 5/b has no closing
 * blank.
 */
#include "core/drop_list.h"

namespace realm {

DropList ParseDropList(std::string_view text) {
  DropList list;
  size_t start = 0;
  while (list.DropCount < kMaxDrops) {
    size_t blank = text.find(' ', start);
    if (blank == std::string_view::npos) break;  // the rest has no closing blank
    std::string_view entry = text.substr(start, blank - start);
    // Moves on before the slash test, so a skipped entry is not found again forever.
    start = blank + 1;
    size_t slash = entry.find('/');
    if (slash == std::string_view::npos) continue;
    list.DropOdds[list.DropCount] = std::string(entry.substr(0, slash));
    list.DropNames[list.DropCount] = std::string(entry.substr(slash + 1));
    ++list.DropCount;
  }
  return list;
}

}  // namespace realm
