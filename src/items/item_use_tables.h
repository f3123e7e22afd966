#pragma once
// The named items of item use: packs with the line that opens them, oils with the weapon field
// they work on and their three messages, spirit items with their shape.
#include <cstdint>
#include <string_view>

#include "core/item_record.h"
#include "core/player_character.h"

namespace realm {

// The "#give" line a pack opens into; empty for a name that is not a known pack.
std::string_view PackCommand(std::string_view name);

// True for a name that is treated as a pack: one ending in "包", or the two super potions.
bool LooksLikePack(std::string_view name);

struct OilKind {
  int32_t ItemRecord::*Field;      // the weapon's field the oil changes
  int32_t PlayerCharacter::*Hero;  // the hero's field of the same name (the weapon is worn)
  std::string_view Raised;
  std::string_view Nothing;
  std::string_view Lowered;
};
// The oil of this name; nullptr for any other name.
const OilKind* FindOil(std::string_view name);

// The spirit shape (1..7) of a spirit item; 0 for any other name.
int SpiritShape(std::string_view name);

}  // namespace realm
