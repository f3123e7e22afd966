#pragma once
// The hero's sword swing: one tick of the "攻击" action and the blow at its fifth step.
namespace realm {

struct Game;

// One tick of the attack action, ActionTick counting from 0 at its start: the swing's frames
// every 11 - DcSpeed ticks, the blow at the fifth, and the end after 56 - 5 * DcSpeed ticks
// back to standing with ActionTick -1 and a white tint.
void HeroSwingTick(Game& game);

// The blow on the cell in front of the hero.
void HeroBlow(Game& game);

}  // namespace realm
