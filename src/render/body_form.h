#pragma once
// The hero's body sprite set.
namespace realm {

struct Game;

// BodyForm <- n; the body textures are discarded and the 280 offsets of "\date\Rpg\" + n +
// ".zb" are read into BodyOffset (frames missing from the file are not drawn).
void SetBodyForm(Game& game, int n);

}  // namespace realm
