#pragma once
// One frame of the game screen, drawn completely every pass from the world state.
namespace realm {

struct Game;

// Draws the frame in this order: floor (composed in the floor buffer inside the draw window,
// then copied), ground pass (objects under everything, corpses, ground items), set glow, cell
// effects of kind 2 and the strike-effect pass, the dead hero, the character pass (NPCs,
// monsters and the hero row by row, the hero covering a neighbour to his right), the
// summoned spirit, the other cell effects and the skill-effect pass, the top pass (objects
// above everything, item names), the status display; then presents the game screen.
// Called by the main loop only.
void DrawFrame(Game& game);

}  // namespace realm
