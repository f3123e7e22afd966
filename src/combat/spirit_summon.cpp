#include "combat/spirit_summon.h"

namespace realm {

// Entry points of the spirit work; no spirit appears yet.
void SummonSpirit(Game&, int) {}
void DismissSpirit(Game&) {}

}  // namespace realm
