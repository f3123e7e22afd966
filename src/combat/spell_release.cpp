#include "combat/spell_release.h"

namespace realm {

// Entry point of the skills work; no skill is released yet.
void ReleaseSpell(Game&) {}

}  // namespace realm
