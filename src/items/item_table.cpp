#include "items/item_table.h"

#include <string>

#include "core/game.h"
#include "items/game_databases.h"

namespace realm {

ItemRecord ItemFromRow(platform::FieldGetter& row) {
  ItemRecord item;
  item.Name = row.Text("Name");
  item.Type2 = row.Text("Type2");
  for (const ItemIntColumn& c : kItemIntColumns) item.*c.field = row.Int32(c.column);
  item.Money /= 2;
  return item;
}

platform::DbResult<std::optional<ItemRecord>> LookupItem(Game& game, std::string_view name) {
  const std::filesystem::path file = game.Path(kItemDbPath);
  auto rows = platform::SelectRows(file, kItemTable, {{"Name", std::string(name)}}, 1);
  if (!rows) return rows.error();
  if (rows->empty()) return std::optional<ItemRecord>();
  platform::FieldGetter getter(rows->front(), file.string() + " " + std::string(kItemTable));
  ItemRecord item = ItemFromRow(getter);
  if (!getter.ok()) return *getter.error();
  return std::optional<ItemRecord>(std::move(item));
}

}  // namespace realm
