/*
 * Puts a character into a save: WriteSaveDatabase makes the changes on an open database, and
 * WriteSaveFile runs it as the callback of UpdateWrappedDatabase for a file on disk. The changes
 * sit between Begin and Commit, the character row first where the scope asks for it, then the item
 * rows. A DbStatus that holds a value is an error, and the first one returns at once, so Commit is
 * not reached after a failed step.
 */
#include "saves/save_writer.h"

#include <string>
#include <system_error>

#include "items/wrapped_database.h"
#include "platform/paths.h"

namespace realm {

namespace {

namespace fs = std::filesystem;
using platform::Database;
using platform::DbError;
using platform::DbErrorKind;
using platform::DbStatus;

void Reach(const SaveCheckpoint& checkpoint, SaveStep step) {
  // An empty std::function throws when called, hence the test.
  if (checkpoint) checkpoint(step);
}

DbStatus WriteCharacterRow(Database& db, const SavedCharacter& c, const platform::LocalDateTime& now) {
  auto rows = db.Select(kSave1Table, {{"ID", c.hero.ID}}, 1);
  if (!rows) return rows.error();
  if (rows->empty()) {
    return DbError{DbErrorKind::MissingColumn, db.file().string() + ": no Save1 row for " + c.hero.ID};
  }
  platform::DbRow& row = rows->front();
  SetSave1Fields(row, c, now);
  return db.Update(kSave1Table, row);
}

DbStatus WriteItemRows(Database& db, const SavedCharacter& c, const SaveCheckpoint& checkpoint) {
  auto rows = db.Select(kSave2Table, {{"ID", c.hero.ID}});
  if (!rows) return rows.error();
  int slot = 0;
  for (platform::DbRow& row : *rows) {
    // Rows past the last slot stay as they are. The break leaves `slot` above kItemSlotCount, so
    // the loop that adds rows does not run either.
    if (++slot > kItemSlotCount) break;
    row.Set("No", static_cast<int64_t>(slot));
    for (auto& [column, value] : Save2Fields(c.hero.Items[static_cast<size_t>(slot)], Type2Column::Kept)) {
      row.Set(column, value);
    }
    if (DbStatus s = db.Update(kSave2Table, row)) return s;
    Reach(checkpoint, SaveStep::ItemRowWritten);
  }
  // A damaged file with fewer rows would lose the items of the last slots.
  for (++slot; slot <= kItemSlotCount; ++slot) {
    // With 118 stored rows `slot` enters this loop as 119, and slots 119 and 120 are inserted with
    // Type2 written as well, since a new row has no earlier value to keep.
    std::vector<platform::DbField> fields{{"ID", c.hero.ID}, {"No", static_cast<int64_t>(slot)}};
    for (auto& field : Save2Fields(c.hero.Items[static_cast<size_t>(slot)], Type2Column::Written)) {
      fields.push_back(std::move(field));
    }
    auto added = db.Insert(kSave2Table, fields);
    if (!added) return added.error();
    Reach(checkpoint, SaveStep::ItemRowWritten);
  }
  return std::nullopt;
}

}  // namespace

DbStatus WriteSaveDatabase(Database& db, const SavedCharacter& c, SaveScope scope, const platform::LocalDateTime& now,
                           const SaveCheckpoint& checkpoint) {
  Reach(checkpoint, SaveStep::Opened);
  // Checked before Begin, so a database without the needed tables fails with no transaction open.
  if (DbStatus s = RequireSaveTables(db)) return s;
  if (DbStatus s = db.Begin()) return s;
  if (scope == SaveScope::Everything) {
    if (DbStatus s = WriteCharacterRow(db, c, now)) return s;
    Reach(checkpoint, SaveStep::Save1Written);
  }
  if (DbStatus s = WriteItemRows(db, c, checkpoint)) return s;
  if (DbStatus s = db.Commit()) return s;
  Reach(checkpoint, SaveStep::Committed);
  return std::nullopt;
}

DbStatus WriteSaveFile(const fs::path& file, const SavedCharacter& c, SaveScope scope,
                       const platform::LocalDateTime& now, const SaveCheckpoint& checkpoint) {
  if (file.empty()) return DbError{DbErrorKind::MissingFile, "no save file for " + c.hero.ID};
  DbStatus status =
      UpdateWrappedDatabase(file, [&](Database& db) { return WriteSaveDatabase(db, c, scope, now, checkpoint); });
  // An empty status means success, so this step is not reported for a save that failed.
  if (!status) Reach(checkpoint, SaveStep::Replaced);
  return status;
}

}  // namespace realm
