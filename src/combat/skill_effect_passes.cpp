#include "combat/skill_effects.h"

#include "core/game.h"

namespace realm {

// Entry points of the skills work: the effects' advance, hits and frames come with it. Until
// then a running effect neither moves nor draws.
void RunStrikeEffects(Game&) {}
void RunSkillEffects(Game&) {}

}  // namespace realm
