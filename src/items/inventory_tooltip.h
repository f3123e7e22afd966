#pragma once
// The item tooltip `PItemInf`: a name line and a values line for an item.
#include <string>

#include "core/item_record.h"

namespace realm {

struct Game;

// The skill bonus text of an item's `SP` (" 雷电术+1"); empty for 0, 5, 6 and unknown skills.
std::string SkillBonusText(int sp);

// `ItemInf`(1): name, needs in "『 』", weight, skill bonus, forge level, a weapon's level.
std::string ItemNameLine(const ItemRecord& item);

// `ItemInf`(2): every value the item gives, each followed by one blank.
std::string ItemValuesLine(const ItemRecord& item);

// Mouse over `Iitem`(slot): hides `PItemInf` for an empty slot; shows it for worn slots at top
// 80 px (1200 twips) and bag slots at 280 px (4200 twips), rewriting the labels only when their
// text changes; belt slots get none.
void ShowItemTooltip(Game& game, int slot);

// Puts the tooltip away (the pointer left what it described).
void HideItemTooltip(Game& game);

// Makes the tooltip panel with its two labels on `Form1` when it is missing (the skill panel
// and the shop share it). Nothing without a toolkit.
void EnsureItemTooltip(Game& game);

}  // namespace realm
