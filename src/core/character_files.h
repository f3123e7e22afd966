#pragma once
// Which save file stands behind each line of the character list and behind the character in
// play; saves/character_list.h reads and lists them.
#include <filesystem>
#include <string>
#include <vector>

namespace realm {

// The save file of each `IdList` line, in line order, kept beside the list: a line's name does
// not tell its file when a copy carries the same ID.
struct CharacterFiles {
  std::vector<std::filesystem::path> lines;
  // The save file the character in play was read from (continued or trading) and the ID read
  // from it: saving goes back to that file, not to the one the ID would name.
  std::filesystem::path playing;
  std::string playing_id;
};

}  // namespace realm
