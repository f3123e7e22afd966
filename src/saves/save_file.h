#pragma once
// Where a character's save lives and which names may become one: "\Save\" + name + ".xjs".
#include <filesystem>
#include <string>
#include <string_view>

namespace realm {

struct Game;

// The save folder's game path.
inline constexpr std::string_view kSaveFolder = "\\Save";
// Ending of save file names, compared without regard to letter case.
inline constexpr std::string_view kSaveExtension = ".xjs";

// True when `name` can be a save file's name as it is: not empty, at most 4 characters, no
// control character, no path separator, no quote, none of the characters a file name cannot
// hold on any common system (: * ? < > |), no blank at either end, not only dots, and only
// characters that code page 936 has.
bool IsSafeCharacterName(std::string_view name);

// The save file of character `name`, resolved in the program folder (an existing file in any
// letter case is found). Empty for a name that is not safe.
std::filesystem::path SaveFilePath(const Game& game, std::string_view name);

// The save folder resolved in the program folder (it may not exist yet).
std::filesystem::path SaveFolderPath(const Game& game);

}  // namespace realm
