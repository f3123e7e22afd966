/*
 * Loads a database file into memory, hands it to a callback and, for an update, wraps the result
 * and replaces the file. Reading and updating share the same size-checked load and the same
 * unwrapping. Each step returns its error at once, and the replacement comes last, so a failure
 * before it has not touched the disk.
 */
#include "items/wrapped_database.h"

#include <cerrno>
#include <string>
#include <system_error>

namespace realm {

namespace {

using platform::DbError;
using platform::DbErrorKind;

platform::DbResult<std::string> ReadDatabaseFile(const std::filesystem::path& file) {
  std::error_code ec;
  // With `ec` the check returns false instead of throwing, so a folder or an unreachable path also
  // ends as MissingFile.
  if (file.empty() || !std::filesystem::is_regular_file(file, ec)) {
    return DbError{DbErrorKind::MissingFile, file.string() + ": no such file"};
  }
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxDatabaseFileBytes) {
    return DbError{DbErrorKind::Failed, file.string() + ": too large for a game database"};
  }
  std::string bytes;
  if (!platform::ReadWholeFile(file, bytes)) return DbError{DbErrorKind::Failed, file.string() + ": cannot be read"};
  // Checked again on the bytes read, as the file can grow after its size was taken.
  if (bytes.size() > kMaxDatabaseFileBytes) {
    return DbError{DbErrorKind::Failed, file.string() + ": too large for a game database"};
  }
  return bytes;
}

}  // namespace

platform::DbResult<platform::Database> OpenDatabaseBytes(std::string_view bytes, const std::filesystem::path& name,
                                                         bool read_only) {
  // Only the view moves past the header; the caller's bytes stay as they are.
  if (IsWrapped(bytes)) bytes.remove_prefix(kWrapHeaderSize);
  return platform::Database::FromBytes(bytes, name, read_only);
}

platform::DbStatus ReadWrappedDatabase(const std::filesystem::path& file,
                                       const std::function<platform::DbStatus(const platform::Database&)>& work) {
  auto bytes = ReadDatabaseFile(file);
  if (!bytes) return bytes.error();
  auto db = OpenDatabaseBytes(*bytes, file, true);
  if (!db) return db.error();
  return work(*db);
}

platform::DbResult<std::string> WrappedDatabaseBytes(const platform::Database& db) {
  auto bytes = db.ToBytes();
  if (!bytes) return bytes.error();
  return WrapBytes(*bytes);
}

platform::DbStatus UpdateWrappedDatabase(const std::filesystem::path& file,
                                         const std::function<platform::DbStatus(platform::Database&)>& work,
                                         ReplaceFileFn replace) {
  auto bytes = ReadDatabaseFile(file);
  if (!bytes) return bytes.error();
  auto db = OpenDatabaseBytes(*bytes, file, false);
  if (!db) return db.error();
  // A DbStatus that holds a value is an error and std::nullopt is success, so this leaves when
  // `work` failed.
  if (platform::DbStatus s = work(*db)) return s;
  auto out = WrappedDatabaseBytes(*db);
  if (!out) return out.error();
  // Measured with the header included, against the limit the reader applies, so what is written
  // here can be loaded again.
  if (out->size() > kMaxDatabaseFileBytes) {
    return DbError{DbErrorKind::OverLimit, file.string() + ": the changed database is too large"};
  }
  // Cleared first, because a successful call need not reset errno and an older reason would be
  // reported. A null `replace` counts as a failed write, with no system reason.
  errno = 0;
  if (replace == nullptr || !replace(file, *out)) return WriteFailure(file, errno);
  return std::nullopt;
}

platform::DbError WriteFailure(const std::filesystem::path& file, int system_error) {
  std::string message = file.string() + ": cannot be written";
  if (system_error != 0) message += " (" + std::generic_category().message(system_error) + ")";
  return DbError{DbErrorKind::WriteFailed, message};
}

}  // namespace realm
