#pragma once
// The hero's pass: start actions from the held buttons and keys, walk and run with the smooth
// scroll, animate every action, end steps on teleport cells, and die at 0 HP.
namespace realm {

struct Game;

// One pass of the hero; called by the main loop between the monsters and the messages.
void HeroTick(Game& game);

// Starts a one-cell step along Facing: the view moves one cell at once and the scroll offset
// takes up the cell, to be brought back to 0 by the following moves.
void StartHeroStep(Game& game);

// The end of a walk or run: the minimap follows, the hero stands, and a teleport code on his
// cell (or, after a run, on the cell run over) teleports him. False when a teleport ended
// the tick.
bool EndHeroStep(Game& game, bool ran);

}  // namespace realm
