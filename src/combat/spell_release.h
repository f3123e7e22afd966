#pragma once
// Releasing the chosen skill at the moment of the cast animation that lets it go.
namespace realm {

struct Game;

// Releases skill NowMc at the cast target (hero_input.CastTargetX/Y, SpellTarget).
void ReleaseSpell(Game& game);

}  // namespace realm
