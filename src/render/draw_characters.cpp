/*
 * Draws the figures of a frame by turning map cells into pixels and adding each sprite's own
 * offset. Drawing order decides what covers what, so the hero's weapon goes before or after his
 * body by facing. Body, head and weapon share HeroFrame, which keeps the three parts in step.
 * DrawHero also calls DrawMonsterAt for his neighbours, while DrawMonsterAt never calls back. Game
 * state is only read here, and positions depend on the view and scroll values in WorldState.
 */
#include "render/draw_characters.h"

#include <algorithm>
#include <string>

#include "core/game.h"
#include "platform/gfx.h"
#include "platform/text.h"
#include "render/draw_sprites.h"
#include "render/render_device.h"
#include "render/screen_cells.h"
#include "render/texture_loading.h"

namespace realm {

namespace {

using platform::Color;
using platform::kWhite;

constexpr int kSpiritPicture = 83;

// Together with FacesBeforeWeapon this splits facings 0 to 7 without overlap, so a living hero's
// weapon is drawn once per DrawHero call; a facing outside that range draws none.
bool FacesBehindWeapon(int facing) { return facing == 0 || facing == 5 || facing == 6 || facing == 7; }
bool FacesBeforeWeapon(int facing) { return facing >= 1 && facing <= 4; }

Color HeroColour(const Game& game) {
  Color c = ToColor(game.world.HeroTint);
  // Scales the tint's alpha by HeroAlpha, where 255 leaves it unchanged: 200 with HeroAlpha 128
  // gives 25600 / 255 = 100. The result fits a byte as long as HeroAlpha stays within 0 to 255.
  c.a = static_cast<uint8_t>(c.a * game.combat.HeroAlpha / 255);
  return c;
}

// One part of the hero (body, head or weapon) at its offset from (336, 224).
void DrawHeroPart(Game& game, platform::TextureId texture, const SpriteOffset& offset, Color colour) {
  if (!offset.present) return;
  DrawTexture(game, texture, static_cast<float>(kHeroPixelX + offset.x), static_cast<float>(kHeroPixelY + offset.y),
              colour);
}

void DrawHeroBody(Game& game, Color colour) {
  const int frame = game.world.HeroFrame;
  DrawHeroPart(game, HeroBodyTexture(game, game.hero.BodyForm, frame), HeroOffset(game.textures.BodyOffset, frame),
               colour);
}

void DrawHeroHead(Game& game, Color colour) {
  const int frame = game.world.HeroFrame;
  DrawHeroPart(game, HeadTexture(game, frame), HeroOffset(game.textures.HeadOffset, frame), colour);
}

void DrawHeroWeapon(Game& game, Color colour) {
  const int frame = game.world.HeroFrame;
  DrawHeroPart(game, WeaponTexture(game, game.hero.WeaponForm, frame), HeroOffset(game.textures.WeaponOffset, frame),
               colour);
}

bool MonsterOnScreenCell(const Game& game, int c, int r) {
  return game.map.Occupancy(GridXOf(game.world, c), GridYOf(game.world, r)).IsMonster();
}

// The monster's name shows when the mouse is on its cell, or on the cell above while no
// monster stands there.
bool MouseNamesMonster(const Game& game, int c, int r) {
  const WorldState& w = game.world;
  if (w.MouseCol != c) return false;
  if (w.MouseRow == r) return true;
  // With a monster on row 5 and the mouse on row 4, the one on row 5 is named only if row 4 has
  // none; otherwise the monster on row 4 gets the label.
  return w.MouseRow == r - 1 && !MonsterOnScreenCell(game, c, r - 1);
}

void DrawSmallHealthBar(Game& game, const MonsterSlot& slot, const MonsterKind& kind, int x, int y) {
  // The slot's offsets are added so that the bar moves along with the sprite between cells.
  const float bx = static_cast<float>(x + slot.OffsetX + 5);
  const float by = static_cast<float>(y + slot.OffsetY - 50);
  DrawTexture(game, InterfaceTexture(game, 14), bx, by);
  const int w = BarWidth(slot.Hp, kind.Hp, 38);
  // Picture 13 is laid over picture 14 at the same point, cut to its left w columns and top 3
  // rows; a width of 0 draws no filling.
  if (w > 0) DrawTexture(game, InterfaceTexture(game, 13), bx, by, kWhite, platform::Rect{0, 0, w, 3});
}

}  // namespace

void DrawHero(Game& game) {
  const WorldState& w = game.world;
  const PlayerCharacter& hero = game.hero;
  const Color colour = HeroColour(game);
  // Forms from 100 up are drawn as a body alone, without head, weapon or name.
  const bool human = hero.BodyForm < 100;
  if (human && hero.WeaponForm > 0 && FacesBehindWeapon(w.Facing)) DrawHeroWeapon(game, colour);
  DrawHeroBody(game, colour);
  if (human) {
    if (hero.McMax > 0) DrawHeroHead(game, colour);
    if (FacesBeforeWeapon(w.Facing) && hero.WeaponForm > 0) DrawHeroWeapon(game, colour);
    if (game.options.ShowHeroName) DrawText(game, hero.ID, kWhite, kHeroPixelX, 207);
  }
  const bool stepping = w.Action == ActionState::Run || w.Action == ActionState::Walk;
  // The character pass draws the hero again after a monster on his right, which puts him on top of
  // it. For these two facings both neighbours are drawn once more, above him.
  if (stepping && (w.Facing == 3 || w.Facing == 5)) {
    if (MonsterOnScreenCell(game, kHeroCol + 1, kHeroRow)) DrawMonsterAt(game, kHeroCol + 1, kHeroRow);
    if (MonsterOnScreenCell(game, kHeroCol - 1, kHeroRow)) DrawMonsterAt(game, kHeroCol - 1, kHeroRow);
  }
}

// HeroTint, HeroAlpha and Facing play no part here: the parts are plain white and the weapon lies
// on top.
void DrawDeadHero(Game& game) {
  DrawHeroBody(game, kWhite);
  if (game.hero.BodyForm <= 99) DrawHeroHead(game, kWhite);
  if (game.hero.WeaponForm >= 1) DrawHeroWeapon(game, kWhite);
}

void DrawMonsterAt(Game& game, int c, int r) {
  const WorldState& w = game.world;
  const int k = game.map.Occupancy(GridXOf(w, c), GridYOf(w, r)).Slot();
  // Slots count from 1, so this check must come before the slot array is indexed.
  if (k < 1 || k > kMaxMonsterSlots) return;
  const MonsterSlot& slot = game.map.Slots[k];
  const MonsterKind* kind = game.tables.Kind(slot.Kind);
  if (kind == nullptr) return;
  const int x = CellPixelX(w, c);
  const int y = CellPixelY(w, r);
  const Color tint{ClampByte(slot.TintR), ClampByte(slot.TintG), ClampByte(slot.TintB), ClampByte(slot.TintA)};
  DrawMonsterSprite(game, kind->Pic, slot.Sprite, x + slot.OffsetX, y + slot.OffsetY, tint);
  // The label is placed at the cell without the slot's offsets, and it is left out while the
  // monster moves.
  if (slot.State != ActionState::Move && MouseNamesMonster(game, c, r)) {
    DrawNameLabel(game, kind->MonName, kWhite, x, y);
  }
  if (game.options.ShowAllMonsterHp) DrawSmallHealthBar(game, slot, *kind, x, y);
  // Frames 2 to 9 of dying show effect pictures 1 to 8; a kind whose Type is below 1 has no
  // effect.
  if (slot.State == ActionState::Die && slot.Frame >= 2 && slot.Frame <= 9 && kind->Type >= 1) {
    DrawTexture(game, DeathEffectTexture(game, kind->Type, slot.Frame - 1), static_cast<float>(x - 30),
                static_cast<float>(y - 90));
  }
}

void DrawNpc(Game& game, int c, int r, std::string_view marker) {
  const WorldState& w = game.world;
  // Lengths count characters, not bytes, so Chinese names split correctly. "NBob2015" has 8: the
  // last three give image 15, character 5 gives 2 as the base for NpcFrame, and the 3 characters
  // from position 2 give "Bob".
  const int length = platform::CharCount(marker);
  const int image = platform::ValInt(platform::Right(marker, 3));
  const int frame = platform::ValInt(platform::Mid(marker, length - 3, 1)) + w.NpcFrame;
  // The max keeps the length from going negative on a marker shorter than 5 characters.
  const std::string name = platform::Mid(marker, 2, std::max(0, length - 5));
  const int x = CellPixelX(w, c);
  const int y = CellPixelY(w, r);
  const SpriteOffset offset = NpcOffset(game.textures, frame, image);
  if (offset.present) {
    const bool under_mouse = w.MouseCol == c && (w.MouseRow == r || w.MouseRow == r - 1);
    Color colour = kWhite;
    colour.a = under_mouse ? 200 : 255;
    DrawTexture(game, NpcTexture(game, image, frame), static_cast<float>(x + offset.x),
                static_cast<float>(y + offset.y), colour);
  }
  // Outside the offset check, so an NPC whose sprite frame is missing still shows its name.
  DrawNameLabel(game, name, kWhite, x, y);
}

void DrawSummonedCreature(Game& game) {
  const WorldState& w = game.world;
  const CombatState& s = game.combat;
  if (s.SpiritLevel <= 0 || game.hero.Mp <= 0) return;
  const int x = kCellWidth * (s.SpiritX - w.ViewX) + s.SpiritOffsetX + w.ScrollX;
  const int y = kCellHeight * (s.SpiritY - w.ViewY) + s.SpiritOffsetY + w.ScrollY;
  DrawMonsterSprite(game, kSpiritPicture, s.SpiritSprite, x, y, kWhite);
  if (s.SpiritState != SpiritAction::Cast) return;
  // DrawMonsterSprite was given the bare position, so the sprite's offset is looked up again here
  // to place the glow relative to the picture.
  const SpriteOffset offset = MonsterOffset(game.textures, s.SpiritSprite, kSpiritPicture);
  if (!offset.present) return;
  const int n = s.SpiritTick;
  Color glow = kWhite;
  // The glow gains 20 alpha per tick up to 160 at tick 8; at tick 9, 30 * 9 = 270 passes 254 and
  // it is fully opaque from then on.
  glow.a = 30 * n > 254 ? 255 : ClampByte(20 * n);
  DrawTexture(game, game.textures.SummonMark.id, static_cast<float>(x + offset.x + 15),
              static_cast<float>(y + offset.y - 50), glow);
}

}  // namespace realm
