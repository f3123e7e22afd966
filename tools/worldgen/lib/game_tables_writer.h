#pragma once
// Writes the game databases of a program folder from rows: the items ("\Date\Mon\74.dat",
// table `Item`), the monsters ("\Date\rpg\21.dat", `Mon1`..`Mon3`, kept wrapped), the NPC
// scripts ("\Date\Mon\75.dat", `NPC`) and the new-character template ("\date\Sk.dat",
// `Save1`/`Save2` without rows). Rows come from code (test fixtures) or from the demo
// world's TSV files. Every file is built beside its target and then replaces it at once.
//
// TSV files: UTF-8, one header line naming the table's columns (letter case ignored, any
// order; a column left out takes 0 or ""), then one row per line, fields separated by tabs.
// Empty lines are skipped. In a field "\n" stands for a line break (CR LF), "\t" for a tab
// and "\\" for a backslash. One file per table: Item.tsv, Mon1.tsv, Mon2.tsv, Mon3.tsv,
// NPC.tsv.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/item_record.h"
#include "core/monster_kind.h"
#include "items/npc_scripts.h"

namespace worldgen {

// Empty when the step worked; otherwise what went wrong, naming the file (and line).
using WriteError = std::optional<std::string>;

// The rows of the game tables.
struct GameTableRows {
  // One `Item` row per record: `Name`, `Type2` and the whole-number columns. `Money` is the
  // shop price as stored (the game halves it). Fields without a column are not stored.
  std::vector<realm::ItemRecord> items;
  // `Mon1`, `Mon2`, `Mon3` in row order. `Items` is stored as given; the split drop-list
  // fields are ignored.
  std::array<std::vector<realm::MonsterKind>, 3> monsters;
  std::vector<realm::NpcScriptRow> npcs;
};

// Writes the item database file.
WriteError WriteItemDatabase(const std::filesystem::path& file, const std::vector<realm::ItemRecord>& items);
// Writes the monster database file, wrapped.
WriteError WriteMonsterDatabase(const std::filesystem::path& file,
                                const std::array<std::vector<realm::MonsterKind>, 3>& tables);
// Writes the NPC database file.
WriteError WriteNpcDatabase(const std::filesystem::path& file, const std::vector<realm::NpcScriptRow>& rows);
// What a new character finds in one item slot (1..120).
struct StartingItem {
  int slot = 0;
  realm::ItemRecord item;
};

// Writes the template: `Save1` and `Save2`, whose column defaults give an empty item slot
// (`Name` " "), skills not learned ("??0" in `M1`..`M19`) and zero for numbers. `starting`
// become `Save2` rows with an empty ID, which character creation copies into the new
// character's slots. The file is wrapped, like the saves made from it.
WriteError WriteSaveTemplate(const std::filesystem::path& file, const std::vector<StartingItem>& starting = {});

// All four files at their game paths below `program_folder` (folders created as needed; an
// existing "date" folder is used in whatever letter case it has).
WriteError WriteGameTables(const std::filesystem::path& program_folder, const GameTableRows& rows);

// TSV text of one table into rows; `source` names the text in errors ("Item.tsv").
WriteError ParseItemsTsv(std::string_view text, std::string_view source, std::vector<realm::ItemRecord>& out);
WriteError ParseMonstersTsv(std::string_view text, std::string_view source, std::vector<realm::MonsterKind>& out);
WriteError ParseNpcsTsv(std::string_view text, std::string_view source, std::vector<realm::NpcScriptRow>& out);

// Reads Item.tsv, Mon1.tsv, Mon2.tsv, Mon3.tsv and NPC.tsv from `world_folder`.
WriteError ReadGameTablesTsv(const std::filesystem::path& world_folder, GameTableRows& out);

}  // namespace worldgen
