#pragma once
// The table `Item` of the item database: its columns and the lookup of one item by name.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/item_record.h"
#include "platform/db.h"

namespace realm {

struct Game;

inline constexpr std::string_view kItemTable = "Item";

// A whole-number field of `ItemRecord` and the column that holds it.
struct ItemIntColumn {
  std::string_view column;
  int32_t ItemRecord::*field;
};

// The whole-number columns of `Item`, in table order (the texts `Name` and `Type2` aside).
// `Money` holds the shop price; the record keeps half of it.
inline constexpr std::array<ItemIntColumn, 25> kItemIntColumns{{
    {"Type", &ItemRecord::Type},       {"Pic1", &ItemRecord::Pic1},       {"Pic2", &ItemRecord::Pic2},
    {"Hp", &ItemRecord::Hp},           {"Mp", &ItemRecord::Mp},           {"Dc", &ItemRecord::Dc},
    {"DcMax", &ItemRecord::DcMax},     {"DcSpeed", &ItemRecord::DcSpeed}, {"Mc", &ItemRecord::Mc},
    {"McMax", &ItemRecord::McMax},     {"Df", &ItemRecord::Df},           {"DfMax", &ItemRecord::DfMax},
    {"Mf", &ItemRecord::Mf},           {"MfMax", &ItemRecord::MfMax},     {"Nb", &ItemRecord::Nb},
    {"Acc", &ItemRecord::Acc},         {"Weight", &ItemRecord::Weight},   {"XiHP", &ItemRecord::XiHP},
    {"MaBi", &ItemRecord::MaBi},       {"zd", &ItemRecord::zd},           {"Luck", &ItemRecord::Luck},
    {"Money", &ItemRecord::Money},     {"NdDc", &ItemRecord::NdDc},       {"NdMc", &ItemRecord::NdMc},
    {"NdLevel", &ItemRecord::NdLevel},
}};

// Fills fields 3 to 30 (but `dzlevel`) from an `Item` row, `Money` as the price divided by 2.
// Missing or unreadable columns are reported by the getter.
ItemRecord ItemFromRow(platform::FieldGetter& row);

// The "item by name" query: the first `Item` row whose `Name` equals `name` (ASCII letter
// case ignored), as a record (nothing when no row matches). Errors: the item database missing,
// not a database, or lacking the table or a column. The rows are read into an index on the
// first lookup and read again only when the file has changed, so a lookup costs no database
// work.
platform::DbResult<std::optional<ItemRecord>> LookupItem(Game& game, std::string_view name);

// Reads the index when a game starts, so the first lookup in play costs no database work.
// Errors are left for the lookups to report.
void PrepareItemIndex(Game& game);

// The `Item` rows by name, and what the file looked like when they were read.
struct ItemNameIndex {
  std::filesystem::path file;  // the database file, once found
  std::string file_stamp;      // size, modification time and SQLite header; empty: nothing read
  std::unordered_map<std::string, platform::DbRow> rows;  // first row of each lowered name
};

}  // namespace realm
