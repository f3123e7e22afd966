#pragma once
// What must not reach a save file: the spirit shield's bonus and a spirit shape's values.
namespace realm {

struct Game;

// Stops every running 精神护盾 (skill effect 7) as its time-out does: the closing flash, DfMax
// less 3 x the skill level and MfMax less the level (only for a shield whose bonus was already
// given), the panel refreshed. Then ends a spirit shape the hero wears, restoring his own
// values and forms.
void EndUnsavedStates(Game& game);

}  // namespace realm
