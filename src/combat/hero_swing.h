#pragma once
// The hero's sword swing: one tick of the "攻击" action and the blow at its fifth step.
namespace realm {

struct Game;

// One tick of the attack action, ActionTick counting from 0 at its start: ends invisibility;
// at ActionTick 1 decides a power, 斩空 or 火龙 swing; every 11 - DcSpeed ticks the next
// frame, with the critical sounds at the third, the power strike at the fourth and the blow
// at the fifth; after 56 - 5 x DcSpeed ticks back to standing with ActionTick -1 and a white
// tint. DcSpeed above 10 paces the swing as 10.
void HeroSwingTick(Game& game);

// The blow on the cell in front of the hero: the weapon's lightning, the swing sound on an
// empty cell, else hit or miss, damage, paralysis, life steal, poison and the floating number.
void HeroBlow(Game& game);

// Swing interval and end tick for a hero attack speed, DcSpeed counted as at most 10.
int SwingFrameInterval(int dc_speed);
int SwingEndTick(int dc_speed);

}  // namespace realm
