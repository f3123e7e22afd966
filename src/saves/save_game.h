#pragma once
// Saving the running game into the character's save file.
namespace realm {

struct Game;

// Writes the hero's record, items, skills, marks and map position into "\Save\" + ID +
// ".xjs". True when the file was written.
bool SaveGame(Game& game);

}  // namespace realm
