#include "items/wrapped_database.h"

#include "items/file_wrapper.h"

namespace realm {

platform::DbStatus WithUnwrappedDatabase(const std::filesystem::path& file,
                                         const std::function<platform::DbStatus(platform::Database&)>& work) {
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) {
    return platform::DbError{platform::DbErrorKind::MissingFile, file.string() + ": no such file"};
  }
  WrapResult unwrapped = UnwrapFile(file);
  if (!unwrapped.ok) return platform::DbError{platform::DbErrorKind::Failed, unwrapped.error};

  platform::DbStatus status;
  bool opened = false;
  {
    auto db = platform::Database::Open(file);
    if (!db) {
      status = db.error();
    } else {
      opened = true;
      status = work(*db);
    }
  }  // closed here, before the file is rewritten

  // A file that was neither wrapped nor a database is left exactly as it was found.
  if (!opened && !unwrapped.changed) return status;
  WrapResult wrapped = WrapFile(file);
  if (!status && !wrapped.ok) {
    status = platform::DbError{platform::DbErrorKind::Failed, wrapped.error};
  }
  return status;
}

}  // namespace realm
