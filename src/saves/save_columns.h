#pragma once
// The columns of the save tables and how the hero's record maps onto them: `Save1` holds the
// character's values in one row, `Save2` one row per item slot.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/item_record.h"
#include "core/player_character.h"
#include "platform/clock.h"
#include "platform/db.h"

namespace realm {

inline constexpr std::string_view kSave1Table = "Save1";
inline constexpr std::string_view kSave2Table = "Save2";

// Everything a save file's `Save1` row holds: the hero's record with the values kept beside it
// (return point, event flags, skill slots), and the map, cell and facing the world state holds
// while a game runs.
struct SavedCharacter {
  PlayerCharacter hero;
  int32_t MainMap = 0, SubMap = 0;  // the map the hero is on
  int32_t Facing = 0;               // column `Direction`
  // What of the file was out of range and held to it when read, in the player's words.
  std::vector<std::string> Corrected;
};

// Success when the database holds nothing but the two save tables (no view, trigger or index).
platform::DbStatus RequireSaveTables(const platform::Database& db);

// The save's text for a moment ("2024-03-05 14:07:09").
std::string FormatSaveDate(const platform::LocalDateTime& t);

// Sets every `Save1` column that saving writes (all but `ID` and `ZhiYe`), `Date` to `now`.
void SetSave1Fields(platform::DbRow& row, const SavedCharacter& c, const platform::LocalDateTime& now);

// Reads a `Save1` row. Errors: a missing column, a value of the wrong kind (a text in a number
// column, a `MapS` outside 0..255).
platform::DbResult<SavedCharacter> ReadSave1Fields(const platform::DbRow& row, const std::string& where);

// Whether a `Save2` row's `Type2` is written: a new row gets it, saving leaves it as the row has it.
enum class Type2Column : uint8_t { Written, Kept };

// The fields of a `Save2` row for an item (`Name` " " for an empty slot; `No` not included).
std::vector<platform::DbField> Save2Fields(const ItemRecord& item, Type2Column type2);

// Reads the item of a `Save2` row, its name stripped of surrounding blanks. A row whose name is
// blank is an empty slot, all zero.
ItemRecord ReadSave2Item(platform::FieldGetter& row);

}  // namespace realm
