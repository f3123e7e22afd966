#pragma once
// One operation on a database that is kept wrapped on disk (the monster database, saves).
#include <filesystem>
#include <functional>

#include "platform/db.h"

namespace realm {

// Unwraps `file`, opens it, runs `work` on it, closes it and wraps the file again; the wrapper
// is put back also when opening or `work` fails (a file that was neither wrapped nor a
// database is left untouched). Returns the first error: unwrapping (Failed,
// or MissingFile when there is no file), opening, `work`'s own, or wrapping again.
platform::DbStatus WithUnwrappedDatabase(const std::filesystem::path& file,
                                         const std::function<platform::DbStatus(platform::Database&)>& work);

}  // namespace realm
