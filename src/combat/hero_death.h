#pragma once
// What happens when the hero dies, beyond the dying animation the hero's tick plays, and the
// three ways out of death.
#include <cstdint>

namespace realm {

struct Game;

// The moment of death (the action is already "死亡" with ActionTick 1): each bag item below
// kind 99 falls near the hero with one chance in 15, "你死了！", the death panel instead of the
// system and side panels, item names shown on the ground.
void HeroDies(Game& game);

// The first tick of the dying animation: the death sound (with the sound option), side panel
// hidden, scroll 0, the experience bar, the blue death overlay.
void HeroDyingFirstTick(Game& game);

// `Label11`: back on the spot with 30 % HP, poison cured; loses 15 % (expert 25 %) of
// 8 x Level^2 experience and 10 % (expert 20 %) of the money.
void ReviveOnTheSpot(Game& game);

// `Label17`: back at the return point with 30 % HP, poison kept; loses 3 % (expert 10 %) of
// 8 x Level^2 experience and 1 % (expert 5 %) of the money.
void ReviveInTown(Game& game);

// `Label18`: ends the game without saving (Shutdown).
void QuitAfterDeath(Game& game);

// The base of the experience losses: 8 x Level^2.
int64_t DeathExperienceBase(int32_t level);

// True when reviving on the spot is offered: Ex above a quarter of the base.
bool CanReviveOnTheSpot(int32_t ex, int32_t level);

}  // namespace realm
