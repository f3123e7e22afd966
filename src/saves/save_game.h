#pragma once
// Saving the running game into the character's save file: the one it was read from, else
// "\Save\" + ID + ".xjs".
#include <filesystem>

#include "saves/save_columns.h"
#include "saves/save_writer.h"

namespace realm {

struct Game;

// The character as it would be saved now: the hero's record, the map, the cell (view origin
// + 7 on each axis) and the facing.
SavedCharacter CurrentCharacter(const Game& game);

// The file the hero is saved to: the save it was read from while the hero still has the ID read
// from it, else the file its ID names.
std::filesystem::path HeroSaveFile(const Game& game);

// Ends the shield and a spirit shape, writes the hero's values, items, skills and marks with
// the moment of saving, and posts "游戏已存档" in red. False (the old save kept, "存档失败！"
// and the reason posted) when the file is missing, damaged or cannot be written; false and nothing done while no
// character is loaded (empty ID). `checkpoint` is for tests.
bool SaveGame(Game& game, const SaveCheckpoint& checkpoint = {});

// Rewrites only the item rows of the current character (after a trade); no message. False
// when the file is missing or cannot be written (the old save is kept).
bool SaveItemsOnly(Game& game, const SaveCheckpoint& checkpoint = {});

}  // namespace realm
