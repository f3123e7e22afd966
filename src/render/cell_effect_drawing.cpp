#include "render/cell_effect_drawing.h"

#include "audio/sound.h"
#include "core/game.h"
#include "render/render_device.h"
#include "render/screen_cells.h"
#include "items/spirit_shape.h"
#include "render/texture_loading.h"

namespace realm {

namespace {

// Where and which frame one entry draws this frame, and whether it ends afterwards.
struct EffectStep {
  bool draw = false;
  int frame = 0;
  int x = 0, y = 0;
  bool done = false;
};

// A point relative to the entry's map cell: (48 (X - ViewX) + ScrollX + dx, 32 (Y - ViewY) + ScrollY + dy).
void AtMapPoint(const Game& game, const CellEffect& e, int dx, int dy, EffectStep& step) {
  const WorldState& w = game.world;
  step.x = kCellWidth * (e.X - w.ViewX) + w.ScrollX + dx;
  step.y = kCellHeight * (e.Y - w.ViewY) + w.ScrollY + dy;
}

void PlayIfSoundOn(Game& game, const char* file) {
  if (game.options.SoundOn) PlaySoundEffect(game, file);
}

// Kinds 4 to 7: count / 3 + 1 at a map point, ending after `last` frames.
EffectStep MapEffect(const Game& game, const CellEffect& e, int dx, int dy, int last) {
  EffectStep step{true, e.Count / 3 + 1, 0, 0, e.Count > last};
  AtMapPoint(game, e, dx, dy, step);
  return step;
}

// Advances one entry by a frame (its count already raised) and says what to draw.
EffectStep Advance(Game& game, CellEffect& e) {
  const WorldState& w = game.world;
  switch (e.Type) {
    case 1:
      if (e.Count == 1) PlayIfSoundOn(game, "Sound\\升级.wav");
      return EffectStep{true, e.Count / 6 + 1, 320, 120, e.Count > 46};
    case 2: return EffectStep{true, e.Count / 4 + 1, 308, 200, e.Count > 22};
    case 3: {
      if (e.Count % 5 == 0) e.Param = (e.Param + 1) % 4;
      EffectStep step{true, e.Param + 1, 0, 0, e.Count > 100};
      AtMapPoint(game, e, -60, -80, step);
      return step;
    }
    case 4: return MapEffect(game, e, -60, -80, 22);
    case 5: return MapEffect(game, e, -80, -90, 19);
    case 6: return MapEffect(game, e, -75, -120, 22);
    case 7: return MapEffect(game, e, -85, -130, 22);
    case 8: {
      // The spirit shape lives as long as the entry keeps its spirit number; the count wraps
      // so that the shape is visited again 901 frames later, which ends it.
      if (e.Count > 900) e.Count = 0;
      if (e.Count == 2) PlayIfSoundOn(game, "Sound\\变身.wav");
      if (e.Count == 12) SpiritShapeVisit(game, e);
      return EffectStep{e.Count<24, e.Count / 3 + 1, 296 + w.ScrollX, 154 + w.ScrollY, e.Count> 22 && e.Param == 0};
    }
    case 9: {
      EffectStep step{true, (e.Count / 3) % 6 + 1, 0, 0, e.Count > 28};
      AtMapPoint(game, e, -88, -112, step);
      return step;
    }
    case 10: return EffectStep{true, e.Count / 3 + 1, kCellWidth * e.X - 56, kCellHeight * e.Y - 122, e.Count > 19};
    default:
      // No frames and no end test for such a kind: it would hold its entry for ever.
      return EffectStep{false, 0, 0, 0, true};
  }
}

bool InLayer(int type, CellEffectLayer layer) { return (type == 2) == (layer == CellEffectLayer::BeneathCharacters); }

}  // namespace

void DrawCellEffects(Game& game, CellEffectLayer layer) {
  for (int i = 1; i <= kCellEffectCount; ++i) {
    CellEffect& e = game.combat.CellEffects[i];
    if (e.Type == 0 || !InLayer(e.Type, layer)) continue;
    e.Count += 1;
    const EffectStep step = Advance(game, e);
    if (step.draw) {
      DrawTexture(game, ScreenEffectTexture(game, e.Type, step.frame), static_cast<float>(step.x),
                  static_cast<float>(step.y));
    }
    if (step.done) e = CellEffect{};
  }
}

}  // namespace realm
