#include "saves/save_writer.h"

#include <fstream>
#include <string>
#include <system_error>

#include "items/file_wrapper.h"
#include "platform/paths.h"

namespace realm {

namespace {

namespace fs = std::filesystem;
using platform::Database;
using platform::DbError;
using platform::DbErrorKind;
using platform::DbStatus;

DbError Failed(std::string message) { return DbError{DbErrorKind::Failed, std::move(message)}; }

void Reach(const SaveCheckpoint& checkpoint, SaveStep step) {
  if (checkpoint) checkpoint(step);
}

// Removes what an earlier, interrupted save may have left: the scratch copy and the engine's
// journal beside it (a stale journal would be replayed into the fresh copy).
void RemoveScratch(const fs::path& scratch) {
  std::error_code ec;
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
    fs::remove(fs::path(scratch.string() + suffix), ec);
  }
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
    if (++slot > kItemSlotCount) break;
    row.Set("No", static_cast<int64_t>(slot));
    for (auto& [column, value] : Save2Fields(c.hero.Items[static_cast<size_t>(slot)])) row.Set(column, value);
    if (DbStatus s = db.Update(kSave2Table, row)) return s;
    Reach(checkpoint, SaveStep::ItemRowWritten);
  }
  // A damaged file with fewer rows would lose the items of the last slots.
  for (++slot; slot <= kItemSlotCount; ++slot) {
    std::vector<platform::DbField> fields{{"ID", c.hero.ID}, {"No", static_cast<int64_t>(slot)}};
    for (auto& field : Save2Fields(c.hero.Items[static_cast<size_t>(slot)])) fields.push_back(std::move(field));
    auto added = db.Insert(kSave2Table, fields);
    if (!added) return added.error();
    Reach(checkpoint, SaveStep::ItemRowWritten);
  }
  return std::nullopt;
}

DbStatus WriteInScratch(const fs::path& scratch, const SavedCharacter& c, SaveScope scope,
                        const platform::LocalDateTime& now, const SaveCheckpoint& checkpoint) {
  auto db = Database::Open(scratch);
  if (!db) return db.error();
  Reach(checkpoint, SaveStep::Opened);
  if (DbStatus s = db->SkipFlushes()) return s;
  if (DbStatus s = db->Begin()) return s;
  if (scope == SaveScope::Everything) {
    if (DbStatus s = WriteCharacterRow(*db, c, now)) return s;
    Reach(checkpoint, SaveStep::Save1Written);
  }
  if (DbStatus s = WriteItemRows(*db, c, checkpoint)) return s;
  if (DbStatus s = db->Commit()) return s;
  Reach(checkpoint, SaveStep::Committed);
  return std::nullopt;
}

// The scratch copy needs no flush to disk: only the final replacement must be durable.
bool WriteScratch(const fs::path& scratch, const std::string& bytes) {
  std::ofstream out(scratch, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out.flush());
}

DbStatus WriteThroughScratch(const fs::path& file, const fs::path& scratch, const SavedCharacter& c,
                             SaveScope scope, const platform::LocalDateTime& now,
                             const SaveCheckpoint& checkpoint) {
  std::string bytes;
  if (!platform::ReadWholeFile(file, bytes)) return Failed(file.string() + ": cannot be read");
  if (!WriteScratch(scratch, UnwrapBytes(bytes))) return Failed(scratch.string() + ": cannot be written");
  Reach(checkpoint, SaveStep::CopyMade);
  Reach(checkpoint, SaveStep::Unwrapped);
  if (DbStatus s = WriteInScratch(scratch, c, scope, now, checkpoint)) return s;
  Reach(checkpoint, SaveStep::Closed);
  if (!platform::ReadWholeFile(scratch, bytes)) return Failed(scratch.string() + ": cannot be read");
  const std::string wrapped = WrapBytes(bytes);
  Reach(checkpoint, SaveStep::Wrapped);
  if (!platform::WriteFileAtomic(file, wrapped)) return Failed(file.string() + ": cannot be replaced");
  Reach(checkpoint, SaveStep::Replaced);
  return std::nullopt;
}

}  // namespace

fs::path ScratchSavePath(const fs::path& file) { return fs::path(file.string() + ".saving"); }

DbStatus WriteSaveFile(const fs::path& file, const SavedCharacter& c, SaveScope scope,
                       const platform::LocalDateTime& now, const SaveCheckpoint& checkpoint) {
  std::error_code ec;
  if (file.empty() || !fs::is_regular_file(file, ec)) {
    return DbError{DbErrorKind::MissingFile, file.string() + ": no such file"};
  }
  const fs::path scratch = ScratchSavePath(file);
  RemoveScratch(scratch);
  DbStatus status = WriteThroughScratch(file, scratch, c, scope, now, checkpoint);
  RemoveScratch(scratch);
  return status;
}

}  // namespace realm
