#pragma once
// The screen cells the floor, ground and top passes draw, widened on the side a step uncovers.
namespace realm {

struct Game;

// Sets DrawColFirst..DrawColLast and DrawRowFirst..DrawRowLast from the hero's Facing:
// columns 0..14 and rows 0..13, plus the column or row the scroll brings in.
void SetDrawWindow(Game& game);

}  // namespace realm
