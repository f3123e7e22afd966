#pragma once
// The data files the game cannot do without, checked once at start.
namespace realm {

struct Game;

// Names every one of the game databases, the save template, the map archive and the interface
// pack (titles, main menu, bottom bar) that is missing or cannot be read, in one message box,
// with its full path in the log. The program goes on as far as it can without them.
void ReportMissingGameFiles(Game& game);

}  // namespace realm
