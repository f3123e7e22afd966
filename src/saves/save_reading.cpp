/*
 * Checks that the save exists, unwraps its bytes in memory, writes them to a scratch file named
 * after it and lends the opened database to a callback. The scratch file is cleared before and
 * after, and the callback's status is passed on.
 */
#include "saves/save_reading.h"

#include <fstream>
#include <string>
#include <system_error>

#include "items/file_wrapper.h"
#include "platform/paths.h"

namespace realm {

namespace {

namespace fs = std::filesystem;
using platform::DbError;
using platform::DbErrorKind;

void RemoveCopy(const fs::path& copy) {
  std::error_code ec;
  // SQLite's side files go with the copy; a journal left by an interrupted read could otherwise be
  // applied to the next copy.
  for (const char* suffix : {"", "-journal", "-wal", "-shm"}) fs::remove(fs::path(copy.string() + suffix), ec);
}

bool WriteCopy(const fs::path& copy, const std::string& bytes) {
  std::ofstream out(copy, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Flushing first brings out write errors that buffering held back, such as a full disk.
  return static_cast<bool>(out.flush());
}

}  // namespace

platform::DbStatus ReadSaveCopy(const fs::path& file,
                                const std::function<platform::DbStatus(const platform::Database&)>& work) {
  std::error_code ec;
  if (file.empty() || !fs::is_regular_file(file, ec)) {
    return DbError{DbErrorKind::MissingFile, file.string() + ": no such file"};
  }
  std::string bytes;
  if (!platform::ReadWholeFile(file, bytes)) return DbError{DbErrorKind::Failed, file.string() + ": cannot be read"};
  const fs::path copy(file.string() + ".reading");
  RemoveCopy(copy);
  platform::DbStatus status;
  if (!WriteCopy(copy, UnwrapBytes(bytes))) {
    status = DbError{DbErrorKind::Failed, copy.string() + ": cannot be written"};
  } else {
    auto db = platform::Database::Open(copy);
    // `db` ends with this block, so it is gone before the copy is removed.
    status = db ? work(*db) : platform::DbStatus(db.error());
  }
  RemoveCopy(copy);
  return status;
}

}  // namespace realm
