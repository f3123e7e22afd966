#pragma once
// The figures of a frame: the hero (alive and dead), monsters, NPCs and the summoned spirit.
// Each is drawn from its sprite frame at its offset; a frame whose image or offset is missing
// is left out and the rest of the figure is still drawn.
#include <string_view>

namespace realm {

struct Game;

// The hero at frame HeroFrame from pixel (336, 224) in HeroTint: weapon behind or in front by
// facing, body, head layer, name; then, while walking or running down-right or down-left, the
// monsters right and left of him again so the step's overlap stays right.
void DrawHero(Game& game);
// The dead hero at frame HeroFrame in white: body, head layer, weapon.
void DrawDeadHero(Game& game);
// The monster whose occupancy code stands on screen cell (c, r): sprite, name under the
// mouse, small health bar when all bars are shown, death effect while dying. Nothing when the
// cell holds no monster or its kind is unknown.
void DrawMonsterAt(Game& game, int c, int r);
// The NPC of layer-3 text `marker` ("N" + name + frame digit + 3-digit image) on screen cell
// (c, r), then its name.
void DrawNpc(Game& game, int c, int r, std::string_view marker);
// The summoned spirit (monster picture 83) and its casting glow, while it is out and Mp > 0.
void DrawSummonedCreature(Game& game);

}  // namespace realm
