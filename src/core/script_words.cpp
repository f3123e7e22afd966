/*
 * Cuts arguments out of a script line and turns them into whole numbers clamped to 32 bits.
 */
#include "core/script_words.h"

#include "platform/saturating.h"
#include "platform/text.h"

namespace realm {

std::string ScriptWord(std::string_view line, int n) {
  // The "!" makes sure the last real argument is followed by a blank.
  std::string rest = std::string(line) + " !";
  const size_t first = rest.find(' ');
  // Drops the command word, so argument 1 comes first.
  rest.erase(0, first + 1);
  std::string word;
  while (n > 0) {
    const size_t blank = rest.find(' ');
    // Only the closing "!" is left, so word keeps the last argument: "GIVE a b" with n = 3 gives
    // "b".
    if (blank == std::string::npos) break;
    word = platform::Trim(std::string_view(rest).substr(0, blank));
    rest.erase(0, blank + 1);
    --n;
  }
  return word;
}

int ScriptNumber(std::string_view word) { return platform::SaturateToInt32(platform::IntFloor(platform::Val(word))); }

int ScriptRoundedNumber(std::string_view word) {
  return platform::SaturateToInt32(platform::Nearest(platform::Val(word)));
}

}  // namespace realm
