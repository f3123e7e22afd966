#pragma once
// The glow of a matching worn set under the hero, and the set's damage bonus.
namespace realm {

struct Game;

// From the first two characters of the worn helmet (2), necklace (4), bracelets (6, 7) and
// rings (8, 9): SetBonus 5 when helmet, necklace, a bracelet and a ring share them, else 0
// (an empty or unmatched helmet/necklace stops there, keeping the colour); the glow colour by
// the helmet's prefix, the blue kept for the two prefixes that do not name one.
void ComputeSetGlow(Game& game);

// Frame step: while SetBonus > 1 and the account is not a cheat account, pulses GlowAlpha
// (255 when below 11, else 10 less) and draws "\date\Mgc\Tz.tga" at (308, 206), scale 2.
void DrawSetGlow(Game& game);

}  // namespace realm
