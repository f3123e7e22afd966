/*
 * Runs any SQL on a database file directly through SQLite; a wrapped file is first unwrapped into
 * a copy beside it, and is only overwritten, freshly wrapped, once the SQL and the reading back
 * have succeeded.
 */
#include "support/raw_sql.h"

#include <sqlite3.h>

#include "items/file_wrapper.h"
#include "platform/paths.h"
#include "support/headless_game.h"

namespace testsupport {

std::string RunRawSql(const std::filesystem::path& file, std::string_view sql) {
  sqlite3* db = nullptr;
  std::string error;
  if (sqlite3_open_v2(platform::PathToUtf8(file).c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
  } else if (sqlite3_exec(db, std::string(sql).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
  }
  // SQLite normally hands out a handle even when opening fails, which is where the message above
  // comes from, so it is closed on that path too.
  sqlite3_close_v2(db);
  return error;
}

std::string RunRawSqlOnWrapped(const std::filesystem::path& file, std::string_view sql) {
  std::string bytes;
  if (!platform::ReadWholeFile(file, bytes)) return "cannot read " + file.string();
  const std::filesystem::path plain = file.string() + ".plain";
  if (!WriteTestFile(plain, realm::IsWrapped(bytes) ? bytes.substr(realm::kWrapHeaderSize) : bytes)) {
    return "cannot write " + plain.string();
  }
  std::string error = RunRawSql(plain, sql);
  std::string changed;
  if (error.empty() && !platform::ReadWholeFile(plain, changed)) error = "cannot read back " + plain.string();
  std::error_code ec;
  std::filesystem::remove(plain, ec);
  if (error.empty() && !WriteTestFile(file, realm::WrapBytes(changed))) error = "cannot write " + file.string();
  return error;
}

}  // namespace testsupport
