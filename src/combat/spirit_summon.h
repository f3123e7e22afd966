#pragma once
// Calling and dismissing the summoned spirit.
namespace realm {

struct Game;

// Calls the spirit with strength `level` (1..3 by the skill's level digit).
void SummonSpirit(Game& game, int level);
// Calls the spirit back.
void DismissSpirit(Game& game);

}  // namespace realm
