#pragma once
// Continuing a saved character: reading its save file into the hero and showing the
// difficulty panel.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/db.h"
#include "saves/save_columns.h"

namespace realm {

struct Game;

// Shown when a save cannot be loaded; the program then ends.
inline constexpr std::string_view kLoadFailureMessage = "存档文件格式不可识别，或被人为修改，或是游戏资源文件缺少！";

// The character name of a character-list line: its first four characters without the blanks
// around them.
std::string NameFromListLine(std::string_view line);

// Reads the save `file` of character `name` in memory (the file is only read, never written):
// the `Save1` row of that name and its first 120 `Save2` rows, each into the slot its `No`
// names; values out of range are held to it and listed in `Corrected`. Errors: a missing or
// unreadable file, a missing row or column, a value of the wrong kind, a `No` outside 1..120,
// fewer than 120 item rows.
platform::DbResult<SavedCharacter> ReadSaveFile(const std::filesystem::path& file, std::string_view name);
// The same from an open save database.
platform::DbResult<SavedCharacter> ReadSaveDatabase(const platform::Database& db, std::string_view name);

// Puts a read character into the running game: the hero's record, the map, the facing, the
// standing action, the account marks (cheat, expert with the death panel's expert captions),
// the skill key labels, the bank list, the forms, the difficulty buttons and the experience
// bar.
void ApplyLoadedCharacter(Game& game, const SavedCharacter& c);

// "故事继续" with IdList line `list_index`: hides the main menu, reads the line's own save file
// as the character the line names (on any failure, a line without a file included, shows
// kLoadFailureMessage and shuts down), applies it, makes that file the one saving writes, and
// shows the difficulty panel.
void LoadGame(Game& game, int list_index);

}  // namespace realm
