#pragma once
// The hero's sprite sets: the weapon's and the clothes' appearance numbers choose the offset
// tables the renderer draws the hero with.
namespace realm {

struct Game;

// Rereads the weapon's ".zb" offsets when slot 1's Pic2 differs from WeaponForm (none for 0),
// and the body's when slot 5's Pic2 differs from BodyForm or no difficulty has been chosen
// yet (loading a character always reads it).
void RefreshForms(Game& game);

}  // namespace realm
