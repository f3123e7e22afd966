#pragma once
// The difficulty panel `PLevel` shown after a character is loaded, and the game start it
// leads to: monster kinds of that difficulty, panels, options, the return map and the
// teleport onto the return point; the loop at the top then runs the game.
#include <string>

namespace realm {

struct Game;

// Event flag 19: the opening story picture has been shown for this character.
inline constexpr int kStoryShownFlag = 19;
// Event flag 20: which difficulties are open (0 normal, 1 also hard, 2+ also very hard).
inline constexpr int kOpenDifficultiesFlag = 20;

// Adds the hidden panel `PLevel` with the images `I_Nm`, `I_Hd`, `I_vHd` to `Form1`; a press
// on an open difficulty shows its pressed picture, the release starts the game. Once; later
// calls do nothing. Needs the toolkit and `Form1`.
void BuildDifficultyPanel(Game& game);

// True when difficulty `d` (1..3) may be chosen by the hero's flag 20.
bool DifficultyOpen(const Game& game, int d);

// The buttons' pictures by flag 20: normal "level1.dat"; hard and very hard "level2.dat" /
// "level3.dat" when open, their closed pictures otherwise.
void ShowOpenDifficulties(Game& game);

// Shows `PLevel` in front.
void ShowDifficultyPanel(Game& game);

// Mouse down on difficulty `d`'s image: its pressed picture when the difficulty is open.
void PressDifficulty(Game& game, int d);
// Mouse up on it: when open, sets `Difficulty`, hides `PLevel` and asks for the start
// (`StartRequested`), ending the dispatch in progress so the loop at the top carries it out.
void ReleaseDifficulty(Game& game, int d);

// Steps 1 to 14 of the game start, up to the main loop: monster kinds (a database that cannot
// be read ends the program after the load failure message), regeneration interval, slots,
// panel, options, casting icon, the class's skill panel, the view, the minimap, the draw
// window, the return map and the teleport onto the return point, the opening story once per
// character, the set glow and the full-map label. Stops at the first step that ends the
// program.
void PrepareGame(Game& game);

}  // namespace realm
