#pragma once
// What happens when the hero dies, beyond the dying animation the hero's tick plays.
namespace realm {

struct Game;

// The moment of death (the action is already "死亡" with ActionTick 1): dropped items, the
// message, the death panel.
void HeroDies(Game& game);

// The first tick of the dying animation: sound, overlay, panels.
void HeroDyingFirstTick(Game& game);

}  // namespace realm
