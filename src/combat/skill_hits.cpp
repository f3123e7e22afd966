/*
 * Supplies the shared parts from which the skill effects build a hit and its picture. An effect
 * looks up the monster on a cell, sums the damage terms itself and passes the result to the
 * landing function, which changes Hp and adds the number on screen. Several terms draw from the
 * game's random source, so the order in which callers ask for them is part of the outcome. Drawing
 * at a map cell converts to pixels first and then shares the path used for fixed screen positions.
 */
#include "combat/skill_hits.h"

#include <string>

#include "combat/draws.h"
#include "combat/fight_sounds.h"
#include "core/floating_text.h"
#include "core/game.h"
#include "platform/random.h"
#include "render/render_device.h"
#include "render/screen_cells.h"
#include "render/texture_loading.h"

namespace realm {

namespace {

constexpr int kWeaponSlot = 1;
constexpr int kWeaponBonusStep = 2000;

}  // namespace

int MonsterOnCell(const Game& game, int x, int y) {
  if (!OnGrid(x, y)) return 0;
  const OccupancyCode code = game.map.Occupancy(x, y);
  if (!code.IsMonster() || code.Slot() > kMaxMonsterSlots) return 0;
  return code.Slot();
}

int32_t SpellDefenceRoll(Game& game, const MonsterKind& kind) {
  return NearestInt(game.random().Roll(kind.mf, kind.MfMax));
}

int32_t CorpseBonus(const Game& game, const MonsterKind& kind) {
  // Compares bytes, so the names and this literal must share one text encoding.
  return kind.MonName.ends_with("尸") ? 5 * game.hero.Luck : 0;
}

int32_t WeaponBonus(const Game& game) {
  const ItemRecord& weapon = game.hero.Items[kWeaponSlot];
  // Whole steps count: an Ex of 1999 adds 0 and 5000 adds 2.
  return weapon.IsEmpty() ? 0 : FloorDiv(weapon.Ex, kWeaponBonusStep);
}

int32_t WithSetBonus(Game& game, int32_t base) {
  return NearestInt(DrawInt(game.random(), game.combat.SetBonus) + base);
}

void LandSpellHit(Game& game, int slot, int32_t damage, int text_x, int text_y) {
  if (slot < 1 || slot > kMaxMonsterSlots) return;
  MonsterSlot& m = game.map.Slots[static_cast<size_t>(slot)];
  m.Hp -= damage;
  if (m.Hp > 0) {
    // Set for survivors alone; a monster brought to 0 keeps its flag as it was.
    m.HitFlag = 1;
  } else {
    m.Hp = 0;
  }
  // Shows the full damage even when less Hp was left: 12 on a monster with 5 Hp shows 12.
  AddFloatingText(game, std::to_string(damage), text_x - 1, text_y - 1, 100, 100, 255);
}

void PlaySkillSound(Game& game, std::string_view name) { PlayFightSound(game, name); }

void DrawSkillFrame(Game& game, int set, int frame, int x, int y, int alpha) {
  const platform::TextureId texture = SpellEffectTexture(game, set, frame);
  if (texture == platform::TextureId::None) return;
  const SpriteOffset offset = SpellEffectOffset(game, set, frame);
  // Clamped before the cast, because a uint8_t would wrap -15 round to 241.
  const int a = alpha < 0 ? 0 : (alpha > 255 ? 255 : alpha);
  const platform::Color colour{255, 255, 255, static_cast<uint8_t>(a)};
  DrawTexture(game, texture, static_cast<float>(x + offset.x), static_cast<float>(y + offset.y), colour);
}

void DrawSkillFrameAtCell(Game& game, int set, int frame, int cx, int cy, int dx, int dy, int alpha) {
  const WorldState& w = game.world;
  const int x = (cx - w.ViewX - 1) * kCellWidth + w.ScrollX + dx;
  const int y = (cy - w.ViewY - 1) * kCellHeight + w.ScrollY + dy;
  DrawSkillFrame(game, set, frame, x, y, alpha);
}

}  // namespace realm
