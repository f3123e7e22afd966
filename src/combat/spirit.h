#pragma once
// The summoned spirit's own behaviour, once per pass before the monsters: following the hero,
// healing him, poisoning and striking monsters, wandering.
namespace realm {

struct Game;

// One pass of the spirit. It vanishes when Mp is 0 and does nothing while no spirit is out,
// Mp < 1 or HP < 1.
void TickSpirit(Game& game);

}  // namespace realm
