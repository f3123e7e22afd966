#pragma once
// The main menu's list of saved characters `IdList`: one line per save file in "\Save\".
#include <filesystem>
#include <string>
#include <vector>

#include "core/character_files.h"
#include "platform/db.h"

namespace realm {

struct Game;

// What a list line shows of a character.
struct CharacterSummary {
  std::string ID;
  std::string ZhiYe;
  int Level = 0;
  std::string Date;            // as stored
  std::string Mark;            // the account mark `M20`
  std::filesystem::path File;  // the save file the line stands for (a backup may repeat an ID)
};

// The list line: the name padded with blanks to 9 bytes of code page 936, a blank, the class,
// " 等级：", the level padded to 2 characters, a blank, the date padded to the 19 characters of
// a saved date, a blank, the account mark.
std::string CharacterListLine(const CharacterSummary& c);

// Reads the first `Save1` row of a save file in memory; the file is not touched.
platform::DbResult<CharacterSummary> ReadCharacterSummary(const std::filesystem::path& file);
// The same from an open save database; `file` names it in the summary and in errors.
platform::DbResult<CharacterSummary> ReadCharacterSummaryFrom(const platform::Database& db,
                                                              const std::filesystem::path& file);

// The save files of the save folder (names ending in "xjs", letter case ignored), in name
// order; none when the folder is missing.
std::vector<std::filesystem::path> SaveFiles(const Game& game);

// Every save file's summary, in SaveFiles order; the first file that cannot be read is the
// error.
platform::DbResult<std::vector<CharacterSummary>> ReadCharacterSummaries(const Game& game);

// The save file of `IdList` line `index`; empty when there is no such line.
std::filesystem::path ListedCharacterFile(const Game& game, int index);

// Deletes the save file of `IdList` line `index` and removes the line. False, with the line
// kept and `error` saying why, when the file cannot be deleted.
bool DeleteListedCharacter(Game& game, int index, std::string& error);

// Fills `IdList`. A file that cannot be read shows "无法识别的存档文件！请将它移出存档文件夹！"
// and ends the program.
void ListCharacters(Game& game);

}  // namespace realm
