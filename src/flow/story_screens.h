#pragma once
// The opening story picture of a new character and the ending sequence.
namespace realm {

struct Game;

// Game start: the story picture (record 1 of "\date\Game") at (150, 100) with the frame
// pictures and the minimap hidden, until a key; then they show again.
void ShowOpeningStory(Game& game);

// "#GAMEEND": every event flag but 20 cleared; flag 20 opens the next difficulty (0 -> 1, and
// 1 -> 2 when the game was hard); the hero goes home to map 1/1, cell (13, 13), healed, town
// mark 0; the game is saved; the three ending pictures show, each until a key; then Shutdown.
void RunEnding(Game& game);

// Step 2 of the ending on its own: the event flags after completing the game at its Difficulty.
void CompleteStoryFlags(Game& game);

}  // namespace realm
