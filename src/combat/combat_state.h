#pragma once
// Monster-side and hero-side timed state: ground items, effects, messages, the spirit.
namespace realm {

// Filled in by the combat work.
struct CombatState {};

}  // namespace realm
