/*
 * Turns the rows of one difficulty's monster table into the list of kinds the game holds.
 * LoadMonsterKinds takes the table and the expert flag from the world, and ReadMonsterKinds
 * converts row by row through MonsterKindFromRow. Errors travel back as values, and the new list
 * is installed only after a complete read.
 */
#include "items/monster_table.h"

#include "core/game.h"
#include "items/game_databases.h"
#include "items/wrapped_database.h"
#include "platform/log.h"

namespace realm {

std::string MonsterTableName(int difficulty) {
  std::string name = "Mon";
  name += std::to_string(difficulty);
  return name;
}

MonsterKind MonsterKindFromRow(platform::FieldGetter& row, bool expert) {
  MonsterKind kind;
  kind.MonName = row.Text("MonName");
  kind.Wav = row.Text("Wav");
  for (const MonsterIntColumn& c : kMonsterIntColumns) kind.*c.field = row.Int32(c.column);
  kind.Items = row.Text("Items");
  // ExpertHp adds half, rounded down, so 25 becomes 37.
  if (expert) kind.Hp = ExpertHp(kind.Hp);
  SplitDropList(kind);
  return kind;
}

platform::DbResult<std::vector<MonsterKind>> ReadMonsterKinds(const platform::Database& db, std::string_view table,
                                                              bool expert) {
  auto rows = db.Select(table);
  if (!rows) return rows.error();
  std::vector<MonsterKind> kinds;
  kinds.reserve(rows->size());
  for (const platform::DbRow& row : *rows) {
    platform::FieldGetter getter(row, db.file().string() + " " + std::string(table));
    kinds.push_back(MonsterKindFromRow(getter, expert));
    // The getter gathers errors while the fields are read, so it is asked after the conversion.
    // One bad row discards the whole list.
    if (!getter.ok()) return *getter.error();
  }
  return kinds;
}

platform::DbStatus LoadMonsterKinds(Game& game) {
  // Cleared before anything can fail, so an error leaves no kinds of another difficulty behind.
  game.tables.MonsterKinds.clear();
  const std::string table = MonsterTableName(game.world.Difficulty);
  const bool expert = game.world.ExpertMode;
  std::vector<MonsterKind> kinds;
  platform::DbStatus status =
      ReadWrappedDatabase(game.Path(kMonsterDbPath), [&](const platform::Database& db) -> platform::DbStatus {
        if (platform::DbStatus s = db.RequireOnlyTables({"Mon1", "Mon2", "Mon3"})) return s;
        auto read = ReadMonsterKinds(db, table, expert);
        if (!read) return read.error();
        kinds = std::move(*read);
        return std::nullopt;
      });
  // An empty status means success.
  if (!status) game.tables.MonsterKinds = std::move(kinds);
  if (status) game.log().Write("monster kinds of " + table + " not read: " + status->message);
  return status;
}

}  // namespace realm
