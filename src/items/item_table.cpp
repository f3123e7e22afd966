#include "items/item_table.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <variant>

#include "core/game.h"
#include "items/game_databases.h"
#include "platform/text.h"

namespace realm {

ItemRecord ItemFromRow(platform::FieldGetter& row) {
  ItemRecord item;
  item.Name = row.Text("Name");
  item.Type2 = row.Text("Type2");
  for (const ItemIntColumn& c : kItemIntColumns) item.*c.field = row.Int32(c.column);
  item.Money /= 2;
  return item;
}

namespace {

// Names compare as the database compares them: ASCII letters without regard to case.
std::string FoldedName(std::string_view name) { return platform::AsciiLowered(name); }

// What tells a rewritten database from the one read: its size and time, and the first 100
// bytes (SQLite counts every committed change there). Empty when the file cannot be read.
std::string FileStamp(const std::filesystem::path& file) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  if (ec) return {};
  const auto time = std::filesystem::last_write_time(file, ec);
  if (ec) return {};
  std::ifstream in(file, std::ios::binary);
  char header[100] = {};
  in.read(header, sizeof header);
  return std::to_string(size) + ':' + std::to_string(time.time_since_epoch().count()) + ':' +
         std::string(header, static_cast<size_t>(in.gcount()));
}

platform::DbResult<std::optional<ItemRecord>> RecordOf(const platform::DbRow& row, const std::filesystem::path& file) {
  platform::FieldGetter getter(row, file.string() + " " + std::string(kItemTable));
  ItemRecord item = ItemFromRow(getter);
  if (!getter.ok()) return *getter.error();
  return std::optional<ItemRecord>(std::move(item));
}

// The query itself, for what the index cannot answer: the engine's own errors.
platform::DbResult<std::optional<ItemRecord>> QueryItem(const std::filesystem::path& file, std::string_view name) {
  auto rows = platform::SelectRows(file, kItemTable, {{"Name", std::string(name)}}, 1);
  if (!rows) return rows.error();
  if (rows->empty()) return std::optional<ItemRecord>();
  return RecordOf(rows->front(), file);
}

// Reads every row into the index; false when the table cannot be read or has no names.
bool Reindex(ItemNameIndex& index, const std::filesystem::path& file, std::string stamp) {
  index.file_stamp.clear();
  index.rows.clear();
  auto rows = platform::SelectRows(file, kItemTable);
  if (!rows || rows->empty() || !rows->front().Has("Name")) return false;
  for (platform::DbRow& row : *rows) {
    const auto* name = std::get_if<std::string>(row.Find("Name"));
    if (name) index.rows.try_emplace(FoldedName(*name), std::move(row));
  }
  index.file_stamp = std::move(stamp);
  return true;
}

ItemNameIndex& IndexOf(Game& game) {
  if (!game.tables.ItemNames) game.tables.ItemNames = std::make_shared<ItemNameIndex>();
  return *game.tables.ItemNames;
}

// Brings the index up to date with the file; false when the engine must answer instead. The
// file is found once (finding it whatever its letter case reads folders), again while it is
// missing.
bool Refresh(Game& game, ItemNameIndex& index) {
  if (index.file.empty()) index.file = game.Path(kItemDbPath);
  std::string stamp = FileStamp(index.file);
  if (stamp.empty()) {
    index.file.clear();
    return false;
  }
  return stamp == index.file_stamp || Reindex(index, index.file, std::move(stamp));
}

}  // namespace

void PrepareItemIndex(Game& game) { Refresh(game, IndexOf(game)); }

platform::DbResult<std::optional<ItemRecord>> LookupItem(Game& game, std::string_view name) {
  ItemNameIndex& index = IndexOf(game);
  if (!Refresh(game, index)) return QueryItem(game.Path(kItemDbPath), name);
  const std::filesystem::path& file = index.file;
  const auto it = index.rows.find(FoldedName(name));
  if (it == index.rows.end()) return std::optional<ItemRecord>();
  return RecordOf(it->second, file);
}

}  // namespace realm
