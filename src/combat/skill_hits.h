#pragma once
// What the skill effects share: finding the monster on a cell, the damage terms of the
// common rules, landing a hit, playing an effect's sound and drawing an effect's frame.
#include <cstdint>
#include <string_view>

#include "core/monster_slot.h"
#include "core/monster_kind.h"

namespace realm {

struct Game;

// Slot number of the monster on map cell (x, y) of the current sub-map: the occupancy code
// names a slot 1..300. 0 for a free or blocked cell and for any cell outside 1..200.
int MonsterOnCell(const Game& game, int x, int y);

// Nearest(Roll(kind mf to MfMax)): one draw.
int32_t SpellDefenceRoll(Game& game, const MonsterKind& kind);
// 5 x Luck when the kind's name ends with "尸", else 0.
int32_t CorpseBonus(const Game& game, const MonsterKind& kind);
// The worn weapon's Ex \ 2000; 0 without a weapon.
int32_t WeaponBonus(const Game& game);
// Nearest(Int(r x SetBonus) + base): one draw.
int32_t WithSetBonus(Game& game, int32_t base);

// Lands D on the monster in `slot`: Hp falls by D; above 0 the monster is flagged as hit by a
// spell, otherwise its Hp becomes 0; D rises as a blue number over map cell (text_x, text_y).
void LandSpellHit(Game& game, int slot, int32_t damage, int text_x, int text_y);

// Plays "Sound\" + name when the sound option is on.
void PlaySkillSound(Game& game, std::string_view name);

// Draws frame `frame` of spell frame set `set` at screen pixel (x, y) plus the frame's own
// offset, in white with alpha `alpha`. A frame the set lacks (0 included) draws nothing; so
// does a game without a drawing backend.
void DrawSkillFrame(Game& game, int set, int frame, int x, int y, int alpha = 255);
// The same at map cell (cx, cy), shifted by (dx, dy) pixels.
void DrawSkillFrameAtCell(Game& game, int set, int frame, int cx, int cy, int dx = 0, int dy = 0, int alpha = 255);

}  // namespace realm
