#pragma once
// Releasing the chosen skill at the moment of the cast animation that lets it go.
namespace realm {

struct Game;

// Releases skill NowMc at the cast target (hero_input.CastTargetX/Y, SpellTarget).
void ReleaseSpell(Game& game);

// Switches 震气斩 on or off and says which in yellow (its cast and its key both land here).
void TogglePowerHit(Game& game);

}  // namespace realm
