#pragma once
// Files older versions left behind when they were stopped mid-way: scratch copies of saves
// (".reading", ".saving", ".creating" and the engine's journals beside them) and the hidden
// temporary files of an interrupted atomic replacement.
#include <filesystem>
#include <string>
#include <vector>

namespace realm {

struct Game;

// Hidden temporaries younger than this may belong to another copy of the game writing right
// now, so they are left alone.
inline constexpr int kLeftoverMinAgeSeconds = 600;

// True when `name` (a file name) is a leftover of the kinds above. `hidden_is_old` tells whether
// a hidden temporary of that name is old enough to go.
bool IsLeftoverFileName(const std::string& name, bool hidden_is_old);

// Removes the leftovers from the save folder, the database folders and the program folder;
// returns the files removed. Folders that cannot be listed are skipped.
std::vector<std::filesystem::path> RemoveLeftoverFiles(const Game& game);

}  // namespace realm
