#include "saves/render_links.h"

#include "combat/cell_effects.h"
#include "core/game.h"

#if __has_include("render/set_glow.h")
#include "render/set_glow.h"
#define REALM_HAS_SET_GLOW 1
#endif
#if __has_include("render/story_screens.h")
#include "render/story_screens.h"
#define REALM_HAS_STORY_SCREENS 1
#endif
#if __has_include("render/spirit_shape.h")
#include "render/spirit_shape.h"
#define REALM_HAS_SPIRIT_SHAPE 1
#endif

namespace realm {

void LinkComputeSetGlow(Game& game) {
#ifdef REALM_HAS_SET_GLOW
  ComputeSetGlow(game);
#else
  (void)game;  // Interim: no set glow is drawn in this build.
#endif
}

void LinkShowOpeningStory(Game& game) {
#ifdef REALM_HAS_STORY_SCREENS
  if (game.sys.gfx) ShowOpeningStory(game);
#else
  (void)game;  // Interim: no story pictures in this build.
#endif
}

void LinkEndSpiritShape(Game& game, CellEffect& effect) {
#ifdef REALM_HAS_SPIRIT_SHAPE
  // While the shape is worn McMax is 0, so the shape's own visit ends it.
  if (game.hero.McMax > 0) game.hero.McMax = 0;
  SpiritShapeVisit(game, effect);
#else
  // Interim: no shape can be taken in this build, so there is none to end.
  (void)game;
  (void)effect;
#endif
}

}  // namespace realm
