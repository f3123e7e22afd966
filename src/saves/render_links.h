#pragma once
// The frame drawing's rules that saving, the inventory and the game start call: the set glow,
// the opening story picture and the end of a spirit shape. Each forwards to the render module
// when it is part of the build; until then a plain interim body stands in (marked in the .cpp).
namespace realm {

struct Game;
struct CellEffect;

// Recomputes the worn set's glow and bonus.
void LinkComputeSetGlow(Game& game);
// Shows the opening story picture until a key.
void LinkShowOpeningStory(Game& game);
// Ends the spirit shape that cell effect `effect` (kind 8) holds while the hero wears it.
void LinkEndSpiritShape(Game& game, CellEffect& effect);

}  // namespace realm
