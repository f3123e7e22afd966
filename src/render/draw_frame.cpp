#include "render/draw_frame.h"

#include <cstdint>
#include <string>
#include <vector>

#include "core/skill_effects.h"
#include "core/game.h"
#include "platform/gfx.h"
#include "platform/text.h"
#include "platform/window.h"
#include "render/cell_effect_drawing.h"
#include "render/draw_characters.h"
#include "render/draw_sprites.h"
#include "render/render_device.h"
#include "render/screen_cells.h"
#include "render/set_glow.h"
#include "render/status_display.h"
#include "render/texture_loading.h"

namespace realm {

namespace {

using platform::kWhite;

// The floor buffer holds a margin of two cells left and right and two cells above and below.
constexpr int kFloorMarginX = 96;
constexpr int kFloorMarginY = 64;
constexpr platform::Rect kFloorTile{0, 0, kCellWidth, kCellHeight};
// How far beyond the draw window the character pass reaches, for tall figures.
constexpr int kCharacterReach = 2;

// Calls `draw(c, r)` for every cell of the draw window, row by row, left to right.
template <typename Draw>
void ForDrawWindow(const WorldState& w, int reach, Draw draw) {
  for (int r = w.DrawRowFirst - reach; r <= w.DrawRowLast + reach; ++r) {
    for (int c = w.DrawColFirst - reach; c <= w.DrawColLast + reach; ++c) draw(c, r);
  }
}

// Tile number of a floor text: the number it is, else its leading number.
long long FloorTileNumber(const Game& game, int gx, int gy) {
  const LayerValue v = game.map.Layer(game.world.SubMap, gx, gy, 1);
  if (v.IsEmpty()) return -1;
  if (v.IsNumber()) return v.Number();
  return platform::ValInt(game.map.TextOf(v));
}

// Outside 1..200, or past the current sub-map's size when it is known.
bool OffSubMap(const Game& game, int gx, int gy) {
  if (!OnGrid(gx, gy)) return true;
  const int s = game.world.SubMap;
  if (s < 1 || s > kMaxSubMaps) return false;
  const int width = game.map.SubMapWidth[s], height = game.map.SubMapHeight[s];
  return (width > 0 && gx > width) || (height > 0 && gy > height);
}

// What the floor pass draws in a cell: a tile surface's id, black, or nothing.
constexpr uint32_t kNoTile = 0;
constexpr uint32_t kBlackCell = UINT32_MAX;

uint32_t FloorCellDrawing(Game& game, int gx, int gy) {
  // Beyond the sub-map nothing will ever be drawn: black, not tiles smeared by the scroll.
  if (OffSubMap(game, gx, gy)) return kBlackCell;
  const long long tile = FloorTileNumber(game, gx, gy);
  if (tile < 0) return kNoTile;
  return static_cast<uint32_t>(FloorTileSurface(game, tile));
}

// Composes the floor in the buffer (cells without a tile keep what was there), then copies
// the visible part to the screen. Both copies are unscaled and unblended; the buffer stays the
// target for all tiles so the device does not switch targets per cell. Tile surfaces never
// change once loaded and handles are not reused, so when the view and every cell's drawing
// are as last time, drawing them again would not change the buffer and is skipped.
void FloorPass(Game& game) {
  const WorldState& w = game.world;
  platform::Gfx& gfx = game.gfx();
  const platform::SurfaceId buffer = game.textures.FloorBuffer;
  std::vector<uint32_t> drawn{static_cast<uint32_t>(buffer),        static_cast<uint32_t>(w.ScrollX),
                              static_cast<uint32_t>(w.ScrollY),     static_cast<uint32_t>(w.DrawColFirst),
                              static_cast<uint32_t>(w.DrawColLast), static_cast<uint32_t>(w.DrawRowFirst),
                              static_cast<uint32_t>(w.DrawRowLast)};
  ForDrawWindow(w, 0, [&](int c, int r) { drawn.push_back(FloorCellDrawing(game, GridXOf(w, c), GridYOf(w, r))); });
  if (drawn != game.textures.FloorDrawn) {
    gfx.SetTarget(buffer);
    size_t i = 7;
    ForDrawWindow(w, 0, [&](int c, int r) {
      const uint32_t cell_drawing = drawn[i++];
      const platform::Rect cell = platform::RectXYWH(kFloorMarginX + CellPixelX(w, c), kFloorMarginY + CellPixelY(w, r),
                                                     kCellWidth, kCellHeight);
      if (cell_drawing == kBlackCell) return gfx.FillRect(cell, platform::kBlack);
      if (cell_drawing != kNoTile) gfx.StretchSurface(platform::SurfaceId{cell_drawing}, kFloorTile, cell);
    });
    game.textures.FloorDrawn = std::move(drawn);
  }
  TargetGameScreen(game);
  gfx.StretchSurface(buffer, platform::RectXYWH(kFloorMarginX, kFloorMarginY, kGameScreenWidth, kGameScreenHeight),
                     platform::RectXYWH(0, 0, kGameScreenWidth, kGameScreenHeight));
}

const ItemRecord* GroundItem(const Game& game, int index) {
  if (index < 1 || index >= static_cast<int>(game.combat.GroundItems.size())) return nullptr;
  return &game.combat.GroundItems[index];
}

void DrawCorpse(Game& game, int slot_number, int x, int y) {
  if (slot_number < 1 || slot_number > kMaxMonsterSlots) return;
  const MonsterSlot& slot = game.map.Slots[slot_number];
  const MonsterKind* kind = game.tables.Kind(slot.Kind);
  if (kind == nullptr) return;
  DrawMonsterSprite(game, kind->Pic, slot.Sprite, x, y,
                    platform::Color{ClampByte(kind->R), ClampByte(kind->G), ClampByte(kind->B), ClampByte(kind->A)});
}

void GroundPass(Game& game) {
  const WorldState& w = game.world;
  ForDrawWindow(w, 0, [&](int c, int r) {
    const int gx = GridXOf(w, c);
    const int gy = GridYOf(w, r);
    const int x = CellPixelX(w, c);
    const int y = CellPixelY(w, r);
    const std::string marker = LayerAt(game, gx, gy, 3);
    if (marker == "1" || marker == "0-") DrawLayerObject(game, LayerAt(game, gx, gy, 2), x, y);
    const int corpse = game.map.CorpseGrid(gx, gy);
    if (corpse > 0) DrawCorpse(game, corpse, x, y);
    const int index = game.map.GroundItemGrid(gx, gy);
    if (index > 0) {
      const ItemRecord* item = GroundItem(game, index);
      if (item == nullptr || item->Pic1 == 0) {
        // An item without an icon cannot be seen or picked up: it leaves the grid.
        game.map.SetGroundItemGrid(gx, gy, 0);
      } else {
        DrawTexture(game, ItemIconTexture(game, item->Pic1), static_cast<float>(x + 10), static_cast<float>(y + 10));
      }
    }
  });
}

void CharacterPass(Game& game) {
  const WorldState& w = game.world;
  ForDrawWindow(w, kCharacterReach, [&](int c, int r) {
    const int gx = GridXOf(w, c);
    const int gy = GridYOf(w, r);
    if (!OnGrid(gx, gy)) return;
    const bool alive = game.hero.HP > 0;
    const std::string marker = LayerAt(game, gx, gy, 3);
    if (!marker.empty() && marker.front() == 'N') {
      DrawNpc(game, c, r, marker);
      if (c == kHeroCol + 1 && r == kHeroRow) DrawHero(game);
    }
    if (game.map.Occupancy(gx, gy).IsMonster()) {
      DrawMonsterAt(game, c, r);
      if (c == kHeroCol + 1 && r == kHeroRow && alive) DrawHero(game);
    }
    if (c == kHeroCol && r == kHeroRow && alive) DrawHero(game);
    if (marker == "2") DrawLayerObject(game, LayerAt(game, gx, gy, 2), CellPixelX(w, c), CellPixelY(w, r));
  });
}

bool ShowItemNames(Game& game) {
  if (game.options.ShowAllItemNames) return true;
  return game.window().IsKeyDown(platform::Key::Tab);
}

void TopPass(Game& game) {
  const WorldState& w = game.world;
  const bool names = ShowItemNames(game);
  ForDrawWindow(w, 0, [&](int c, int r) {
    const int gx = GridXOf(w, c);
    const int gy = GridYOf(w, r);
    const int x = CellPixelX(w, c);
    const int y = CellPixelY(w, r);
    const std::string object = LayerAt(game, gx, gy, 2);
    if (!object.empty()) {
      const std::string marker = LayerAt(game, gx, gy, 3);
      if (marker == "0" || marker.empty() || marker.front() == '-') DrawLayerObject(game, object, x, y);
    }
    const int index = game.map.GroundItemGrid(gx, gy);
    if (index > 0 && names) {
      const ItemRecord* item = GroundItem(game, index);
      if (item == nullptr) return;
      const platform::Color colour = item->JP >= 1 ? Opaque(255, 0, 0) : Opaque(255, 255, 0);
      DrawNameLabel(game, item->Name, colour, x + 10, y);
    }
  });
}

}  // namespace

void DrawFrame(Game& game) {
  game.gfx().BeginFrame();
  FloorPass(game);
  GroundPass(game);
  DrawSetGlow(game);
  DrawCellEffects(game, CellEffectLayer::BeneathCharacters);
  RunStrikeEffects(game);
  if (game.hero.HP <= 0) DrawDeadHero(game);
  CharacterPass(game);
  DrawSummonedCreature(game);
  DrawCellEffects(game, CellEffectLayer::AboveCharacters);
  RunSkillEffects(game);
  TopPass(game);
  DrawStatusDisplay(game);
  PresentGameScreen(game);
}

}  // namespace realm
