#pragma once
// Databases kept wrapped on disk (the monster database, saves, the save template), worked on in
// memory: the file's bytes are read once, unwrapped and opened in memory. A read never writes;
// a change is wrapped and replaces the file in one atomic step, so a crash leaves the old or
// the new file and two running copies never see a half-written one.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string_view>

#include "items/file_wrapper.h"
#include "platform/db.h"

namespace realm {

// Larger files are refused before they are read, and no change may write one: no game database
// comes near this size. The wrapper's header comes on top of the largest database in memory.
inline constexpr size_t kMaxDatabaseFileBytes = static_cast<size_t>(platform::kMaxDbBytes) + kWrapHeaderSize;

// Opens the bytes of a database file, wrapped or not, in memory (read-only when asked).
platform::DbResult<platform::Database> OpenDatabaseBytes(std::string_view bytes, const std::filesystem::path& name,
                                                         bool read_only);

// Reads `file` (wrapped or not) and runs `work` on it; nothing on disk is written. Errors:
// MissingFile, Failed (unreadable or too large), NotADatabase, `work`'s own.
platform::DbStatus ReadWrappedDatabase(const std::filesystem::path& file,
                                       const std::function<platform::DbStatus(const platform::Database&)>& work);

// A WriteFailed error for `file` with the system's reason for the last failed call (errno).
platform::DbError WriteFailure(const std::filesystem::path& file, int system_error);

// The database `work` changed, wrapped, as the bytes of a file.
platform::DbResult<std::string> WrappedDatabaseBytes(const platform::Database& db);

// Reads `file`, runs `work` on it in memory and replaces the file with the wrapped result. On any
// error the file is left as it was. Errors: those of reading, `work`'s own, WriteFailed (the
// file cannot be replaced, for instance in a read-only folder), OverLimit (the result would be larger
// than kMaxDatabaseFileBytes).
platform::DbStatus UpdateWrappedDatabase(const std::filesystem::path& file,
                                         const std::function<platform::DbStatus(platform::Database&)>& work,
                                         ReplaceFileFn replace = platform::WriteFileAtomic);

}  // namespace realm
