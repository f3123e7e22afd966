#pragma once
// The five updates of a pass, in their fixed order.

namespace realm {

struct Game;

// TickSpirit, TickMonsters, HeroTick, AgeMessages, DrawFrame; none once the program is ending.
void RunPassUpdates(Game& game);

}  // namespace realm
