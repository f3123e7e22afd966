/*
 * Wraps an SQLite handle, turning rows into plain values and engine failures into typed errors. A
 * file, a new file or bytes in memory all take the same path: the raw handle goes to a Database at
 * once, which closes it on failure too, and is hardened before a statement runs. Reads build DbRow
 * objects that own their values; FieldGetter converts the fields, and DbRow notes the columns that
 * were set so that Update writes just those. The Database and the engine's progress handler share
 * one step counter, which must keep its address while the handle is open.
 */
#include "platform/db.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "platform/paths.h"
#include "platform/saturating.h"

namespace platform {
namespace {

// Folds only ASCII A to Z, whatever the locale, which is also how SQLite compares names and NOCASE
// text.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool Contains(std::string_view hay, std::string_view needle) { return hay.find(needle) != std::string_view::npos; }

// Finalizes a statement however the function that prepared it ends.
class Statement {
 public:
  Statement() = default;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // Finalizing null does nothing, so a failed prepare needs no special case. On an early return
  // the error is built first and this runs after it, so ErrorFromEngine still reads the message of
  // the failed call.
  ~Statement() { sqlite3_finalize(stmt_); }
  sqlite3_stmt** out() { return &stmt_; }
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

int Bind(sqlite3_stmt* stmt, int index, const DbValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return sqlite3_bind_int64(stmt, index, *i);
  if (const auto* d = std::get_if<double>(&v)) return sqlite3_bind_double(stmt, index, *d);
  if (const auto* s = std::get_if<std::string>(&v)) {
    // SQLITE_TRANSIENT makes the engine copy the text at once; HasTable binds a temporary string
    // that is gone before its statement runs.
    return sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  }
  return sqlite3_bind_null(stmt, index);
}

// Goes by the type of the stored value, not the declared type of the column, so two rows can give
// different kinds for one column. Text and blobs both become strings.
DbValue ReadColumn(sqlite3_stmt* stmt, int col) {
  switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER: return static_cast<int64_t>(sqlite3_column_int64(stmt, col));
    case SQLITE_FLOAT: return sqlite3_column_double(stmt, col);
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      // A blob of length zero comes back as a null pointer, hence the test below.
      const void* p = sqlite3_column_blob(stmt, col);
      int n = sqlite3_column_bytes(stmt, col);
      if (p == nullptr || n <= 0) return std::string();
      return std::string(static_cast<const char*>(p), static_cast<size_t>(n));
    }
    default: return std::monostate{};
  }
}

// Writes a value as SQL text for CreateTable, since a DEFAULT clause takes no bound parameter.
// Quotes are doubled: O'Neil becomes 'O''Neil'.
std::string Literal(const DbValue& v) {
  if (const auto* i = std::get_if<int64_t>(&v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
  if (const auto* s = std::get_if<std::string>(&v)) {
    std::string out = "'";
    for (char c : *s) {
      out += c;
      if (c == '\'') out += '\'';
    }
    return out + "'";
  }
  return "NULL";
}

// Parses a text that is entirely a whole number, blanks around allowed.
std::optional<int64_t> ParseWhole(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return std::nullopt;
  bool negative = false;
  if (s.front() == '-' || s.front() == '+') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  uint64_t v = 0;
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    uint64_t digit = static_cast<uint64_t>(c - '0');
    // Tested before multiplying, so v * 10 + digit cannot pass the limit. With the positive limit
    // 9223372036854775807 and v at 922337203685477580, a last digit 7 gives the bound
    // 922337203685477580 and passes; 8 gives 922337203685477579 and is refused.
    if (v > (limit - digit) / 10) return std::nullopt;
    v = v * 10 + digit;
  }
  // The magnitude 2^63 does not fit in int64_t, so the lowest value is returned directly instead
  // of being negated.
  if (negative) return v == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(v);
  return static_cast<int64_t>(v);
}

// Converting a double outside the integer's range is undefined, so both ends are cut off first.
// The bound lies a little under 2^63, so values from 9.2e18 up already give the maximum. In
// between the fraction is dropped: -2.7 gives -2.
int64_t ClampReal(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9.2e18) return std::numeric_limits<int64_t>::max();
  if (d <= -9.2e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

// Counts engine steps in thousands and stops the statement past the bound.
int StepBound(void* steps) {
  // The engine calls this about once per 1000 steps, hence the division. Returning 1 makes the
  // running statement fail with SQLITE_INTERRUPT, which ErrorFromEngine reports as OverLimit.
  auto* count = static_cast<int64_t*>(steps);
  return ++*count > kMaxDbSteps / 1000 ? 1 : 0;
}

// Database files come from outside the program: nothing a file's schema defines runs (no view,
// no trigger, no function it trusts), the engine refuses writes that could corrupt the file, a
// misspelt "column" is an error instead of silently becoming a text literal, and every
// statement is bounded in steps, in the size of one value and, with temporary data kept in
// memory, in the engine's whole memory.
void Harden(sqlite3* handle, int64_t* steps) {
  // These settings must be in place before the first statement, since that is what reads the
  // file's schema.
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
  sqlite3_db_config(handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
  sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, kMaxDbValueBytes);
  sqlite3_limit(handle, SQLITE_LIMIT_SQL_LENGTH, 1 << 20);
  // With no attachments allowed, a statement cannot bring in a second file through ATTACH.
  sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
  // The engine keeps this raw pointer as long as the connection lives, so the counter is on the
  // heap and stays put when its Database is moved.
  sqlite3_progress_handler(handle, 1000, StepBound, steps);
  // The engine's memory as a whole, temporary tables included; the game's largest database is
  // far below it. Setting it again to the same value is harmless.
  sqlite3_hard_heap_limit64(kMaxDbBytes * 8);
  sqlite3_exec(handle, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
}

// The file as an SQLite URI that opens it read-only and immutable: no lock, no journal looked
// for or played back, so nothing beside the file is touched.
std::string ReadOnlyUri(const std::filesystem::path& file) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(file, ec);
  std::string path = PathToUtf8(ec ? file : full);
  std::string uri = "file:";
  // "C:/game/a.db" becomes "file:/C:/game/a.db".
  if (path.size() > 1 && path[1] == ':') uri += '/';  // a drive letter
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char ch : path) {
    const auto c = static_cast<unsigned char>(ch);
    // The remaining bytes are percent-encoded, because a raw ? or # would end the path and a raw %
    // would start an escape: "a b#1.db" becomes "a%20b%231.db".
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~' || c == '/' || c == ':';
    if (c == '\\') {
      uri += '/';
    } else if (plain) {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?mode=ro&immutable=1";
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && SameName(text.substr(0, prefix.size()), prefix);
}

}  // namespace

// ---- DbRow ---------------------------------------------------------------------------------

const DbValue* DbRow::Find(std::string_view column) const {
  // The pointer leads into the row itself, so it must not outlive it. Null means there is no such
  // column; a column holding NULL gives a pointer to an empty value.
  for (const auto& [name, value] : fields_) {
    if (SameName(name, column)) return &value;
  }
  return nullptr;
}

DbValue* DbRow::FindMutable(std::string_view column) {
  for (auto& [name, value] : fields_) {
    if (SameName(name, column)) return &value;
  }
  return nullptr;
}

void DbRow::Set(std::string_view column, DbValue value) {
  // A name the row lacks is added without complaint; if the table lacks it too, that shows in
  // Update, as MissingColumn.
  if (DbValue* v = FindMutable(column)) {
    *v = std::move(value);
  } else {
    fields_.emplace_back(std::string(column), std::move(value));
  }
  // A name is listed once, however often it is set, since Update makes one SET entry and one bound
  // value from each. Setting an equal value still counts as a change.
  for (const auto& c : changed_) {
    if (SameName(c, column)) return;
  }
  changed_.emplace_back(column);
}

// ---- FieldGetter ---------------------------------------------------------------------------

const DbValue* FieldGetter::Need(std::string_view column) {
  const DbValue* v = row_.Find(column);
  // Keeps the first error, so the message names the first column that failed. Later reads carry
  // on, so a caller can convert a whole row and check once at the end.
  if (v == nullptr && !error_) {
    error_ = DbError{DbErrorKind::MissingColumn, where_ + ": no column " + std::string(column)};
  }
  return v;
}

// NULL reads as 0 without an error, while a missing column or a text such as "12a" gives 0 and
// records one. The text " 42 " gives 42 and the real 3.9 gives 3.
int64_t FieldGetter::Int(std::string_view column) {
  const DbValue* v = Need(column);
  if (v == nullptr) return 0;
  if (const auto* i = std::get_if<int64_t>(v)) return *i;
  if (const auto* d = std::get_if<double>(v)) return ClampReal(*d);
  if (const auto* s = std::get_if<std::string>(v)) {
    if (auto n = ParseWhole(*s)) return *n;
    if (!error_) {
      error_ = DbError{DbErrorKind::WrongKind, where_ + ": column " + std::string(column) + " holds no whole number"};
    }
    return 0;
  }
  return 0;  // NULL
}

int32_t FieldGetter::Int32(std::string_view column) { return SaturateToInt32(Int(column)); }

std::string FieldGetter::Text(std::string_view column) {
  const DbValue* v = Need(column);
  if (v == nullptr) return {};
  if (const auto* s = std::get_if<std::string>(v)) return *s;
  if (const auto* i = std::get_if<int64_t>(v)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(v)) {
    // Whole reals are written without a fraction: 3.0 gives "3", 2.5 gives "2.500000". Below 1e15
    // a double holds whole numbers exactly and the cast fits; infinities and NaN are kept away
    // from it.
    if (std::isfinite(*d) && *d == std::floor(*d) && std::fabs(*d) < 1e15) {
      return std::to_string(static_cast<int64_t>(*d));
    }
    return std::to_string(*d);
  }
  // NULL reads as empty text and records no error.
  return {};
}

// ---- Database ------------------------------------------------------------------------------

// Opens an existing file read-only or for writing, hardened; reading the schema is the first touch of
// the file, so a file that is no database fails here.
DbResult<Database> Database::OpenExisting(const std::filesystem::path& file, bool read_only) {
  std::error_code ec;
  // Checked before the engine is asked, so that a missing file and a directory get their own kinds
  // of error instead of a general failure to open.
  auto status = std::filesystem::status(file, ec);
  if (ec || !std::filesystem::exists(status)) {
    return DbError{DbErrorKind::MissingFile, file.string() + ": no such file"};
  }
  if (!std::filesystem::is_regular_file(status)) {
    return DbError{DbErrorKind::NotADatabase, file.string() + ": not a file"};
  }
  sqlite3* handle = nullptr;
  const int rc =
      read_only ? sqlite3_open_v2(ReadOnlyUri(file).c_str(), &handle, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr)
                : sqlite3_open_v2(PathToUtf8(file).c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr);
  // The engine usually hands back a handle even when opening failed. Giving it to db before
  // looking at rc gets it closed on return and lets ErrorFromEngine read its message.
  Database db(handle, file);
  if (rc != SQLITE_OK) return db.ErrorFromEngine(rc, "open");
  Harden(handle, db.steps_.get());
  if (DbStatus s = db.Exec("PRAGMA schema_version")) return *s;
  return db;
}

DbResult<Database> Database::Open(const std::filesystem::path& file) { return OpenExisting(file, false); }

DbResult<Database> Database::OpenForReading(const std::filesystem::path& file) { return OpenExisting(file, true); }

DbResult<Database> Database::Create(const std::filesystem::path& file) {
  std::error_code ec;
  // Also refuses when existence cannot be determined, so an existing file is not taken for a new
  // one.
  if (std::filesystem::exists(file, ec) || ec) {
    return DbError{DbErrorKind::Failed, file.string() + ": already exists"};
  }
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(PathToUtf8(file).c_str(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(handle, file);
  if (rc != SQLITE_OK) return db.ErrorFromEngine(rc, "create");
  Harden(handle, db.steps_.get());
  return db;
}

// Works on a copy, so the caller's bytes may go afterwards, and changes stay in memory until
// ToBytes fetches them. The name serves only for messages.
DbResult<Database> Database::FromBytes(std::string_view bytes, const std::filesystem::path& name, bool read_only) {
  sqlite3* handle = nullptr;
  int rc = sqlite3_open_v2(":memory:", &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Database db(handle, name);
  if (rc != SQLITE_OK) return db.ErrorFromEngine(rc, "open");
  Harden(handle, db.steps_.get());
  // The engine owns and frees its copy; an empty image is an empty database, as an empty file is.
  const auto size = static_cast<sqlite3_int64>(bytes.size());
  // A request for zero bytes returns null, which would look like lack of memory, so an empty image
  // still takes one byte. The block must come from the engine's allocator, as the engine resizes
  // and frees it.
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(bytes.empty() ? 1 : bytes.size()));
  if (image == nullptr) return DbError{DbErrorKind::OverLimit, name.string() + ": out of memory"};
  if (!bytes.empty()) std::memcpy(image, bytes.data(), bytes.size());
  // A file last written in WAL mode says so in its header; in memory there is no WAL, so it is
  // read as the rollback-journal file it equally is once checkpointed.
  constexpr size_t kWriteVersion = 18, kReadVersion = 19;
  if (bytes.size() > kReadVersion && image[kWriteVersion] == 2 && image[kReadVersion] == 2) {
    image[kWriteVersion] = image[kReadVersion] = 1;
  }
  // With FREEONCLOSE the engine frees the image even when sqlite3_deserialize fails, so freeing it
  // on the error path below would free it twice.
  unsigned flags = SQLITE_DESERIALIZE_FREEONCLOSE;
  flags |= read_only ? SQLITE_DESERIALIZE_READONLY : SQLITE_DESERIALIZE_RESIZEABLE;
  rc = sqlite3_deserialize(handle, "main", image, size, size, flags);
  if (rc != SQLITE_OK) return db.ErrorFromEngine(rc, "open");
  // Changes may grow the database up to the bound, never beyond (a write past it fails).
  sqlite3_int64 most = std::max<sqlite3_int64>(kMaxDbBytes, size);
  // An image already larger than kMaxDbBytes is still accepted: its own size becomes the limit,
  // which leaves it no room to grow.
  sqlite3_file_control(handle, "main", SQLITE_FCNTL_SIZE_LIMIT, &most);
  if (DbStatus s = db.Exec("PRAGMA schema_version")) return *s;
  return db;
}

DbResult<std::string> Database::ToBytes() const {
  if (db_ == nullptr) return DbError{DbErrorKind::Failed, file_.string() + ": closed"};
  sqlite3_int64 size = 0;
  // With flags 0 the engine allocates a separate copy, which is ours to release with sqlite3_free.
  unsigned char* image = sqlite3_serialize(db_, "main", &size, 0);
  if (image == nullptr) {
    // An empty database has no pages and serializes to nothing.
    if (size == 0) return std::string();
    return DbError{DbErrorKind::Failed, file_.string() + ": out of memory"};
  }
  std::string out(reinterpret_cast<const char*>(image), static_cast<size_t>(size));
  sqlite3_free(image);
  return out;
}

Database::Database(Database&& other) noexcept
    : db_(other.db_), file_(std::move(other.file_)), steps_(std::move(other.steps_)) {
  // The counter has moved along with the handle, whose progress handler holds its address. The
  // source is left closed, so Exec or Select on it reports that.
  other.db_ = nullptr;
  other.steps_ = std::make_unique<int64_t>(0);
}

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    // Must come before db_ is overwritten, or the old connection would leak.
    Close();
    db_ = other.db_;
    file_ = std::move(other.file_);
    // The incoming handle has to keep its own counter; ours, which no handle uses after Close,
    // goes to the source.
    std::swap(steps_, other.steps_);
    other.db_ = nullptr;
  }
  return *this;
}

Database::~Database() { Close(); }

// May be called repeatedly: the cleared pointer makes a later call, such as the destructor's, do
// nothing.
void Database::Close() {
  if (db_ != nullptr) {
    // Statements are finalized where they are made, so the plain close succeeds; the v2
    // form still releases everything if one were left.
    sqlite3_close_v2(db_);
    db_ = nullptr;
  }
}

// Call it before using the handle again, since sqlite3_errmsg describes the latest call. The null
// case covers an open that could not even allocate a handle.
DbError Database::ErrorFromEngine(int code, std::string_view what) const {
  std::string engine = db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  std::string message = file_.string() + ": " + std::string(what) + ": " + engine;
  // The low byte is the primary code, with detail above it: 267 (SQLITE_CORRUPT_VTAB) gives 11,
  // SQLITE_CORRUPT.
  int primary = code & 0xff;
  if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
    return {DbErrorKind::NotADatabase, file_.string() + ": not a database (" + engine + ")"};
  }
  // The codes met when a bound is hit: steps, the size of one value, memory, and the size of the
  // database.
  if (primary == SQLITE_INTERRUPT || primary == SQLITE_TOOBIG || primary == SQLITE_NOMEM || primary == SQLITE_FULL) {
    return {DbErrorKind::OverLimit, message};
  }
  // Missing names come with the general SQLITE_ERROR, so the text has to decide. Only the engine's
  // part is searched, because message also holds the file name and often SQL, where the same words
  // could occur.
  if (Contains(engine, "no such table")) return {DbErrorKind::MissingTable, message};
  if (Contains(engine, "no such column") || Contains(engine, "has no column named")) {
    return {DbErrorKind::MissingColumn, message};
  }
  return {DbErrorKind::Failed, message};
}

// Result rows are dropped. The text may hold several statements, which run in turn until one
// fails.
DbStatus Database::Exec(const std::string& sql) const {
  if (db_ == nullptr) return DbError{DbErrorKind::Failed, file_.string() + ": closed"};
  StartBound();
  int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return ErrorFromEngine(rc, sql);
  return std::nullopt;
}

DbResult<std::vector<DbRow>> Database::Select(std::string_view table, const std::vector<DbField>& where,
                                              size_t limit) const {
  if (db_ == nullptr) return DbError{DbErrorKind::Failed, file_.string() + ": closed"};
  // The row id comes first and is kept apart from the fields, so that Update can find the row
  // again. A table made WITHOUT ROWID has none and fails as MissingColumn.
  std::string sql = "SELECT _rowid_, * FROM " + QuoteIdentifier(table);
  for (size_t i = 0; i < where.size(); ++i) {
    sql += i == 0 ? " WHERE " : " AND ";
    // Names cannot be bound, so they are quoted, while values go in through marks. A NULL in
    // `where` matches no row, because "= NULL" is never true.
    sql += QuoteIdentifier(where[i].first) + " = ?";
    // Texts compare without regard to ASCII letter case, like names on the player's disk.
    if (std::holds_alternative<std::string>(where[i].second)) sql += " COLLATE NOCASE";
  }
  // Fixes the order, so a limit picks the rows with the lowest ids. A limit of 0 means no limit.
  sql += " ORDER BY _rowid_";
  if (limit > 0) {
    sql += " LIMIT ";
    sql += std::to_string(limit);
  }

  Statement stmt;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, stmt.out(), nullptr);
  if (rc != SQLITE_OK) return ErrorFromEngine(rc, "select from " + std::string(table));
  for (size_t i = 0; i < where.size(); ++i) {
    rc = Bind(stmt.get(), static_cast<int>(i + 1), where[i].second);
    if (rc != SQLITE_OK) return ErrorFromEngine(rc, "bind");
  }
  std::vector<DbRow> rows;
  const int columns = sqlite3_column_count(stmt.get());
  StartBound();
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    std::vector<DbField> fields;
    fields.reserve(static_cast<size_t>(columns > 0 ? columns - 1 : 0));
    for (int c = 1; c < columns; ++c) {
      const char* name = sqlite3_column_name(stmt.get(), c);
      fields.emplace_back(name != nullptr ? name : "", ReadColumn(stmt.get(), c));
    }
    rows.emplace_back(sqlite3_column_int64(stmt.get(), 0), std::move(fields));
  }
  // The loop also ends on an error or at the step bound; the rows read so far are then dropped and
  // the caller gets just the error.
  if (rc != SQLITE_DONE) return ErrorFromEngine(rc, "read " + std::string(table));
  return rows;
}

DbResult<int64_t> Database::Insert(std::string_view table, const std::vector<DbField>& fields) {
  if (db_ == nullptr) return DbError{DbErrorKind::Failed, file_.string() + ": closed"};
  std::string sql = "INSERT INTO " + QuoteIdentifier(table);
  if (fields.empty()) {
    // SQLite accepts no empty column list, so a row without fields is made from the table's
    // defaults.
    sql += " DEFAULT VALUES";
  } else {
    std::string names, marks;
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i > 0) {
        names += ',';
        marks += ',';
      }
      names += QuoteIdentifier(fields[i].first);
      marks += '?';
    }
    // Fields a and b give ("a","b") VALUES (?,?). Names and marks grow together, so mark i + 1
    // belongs to field i.
    sql += " (" + names + ") VALUES (" + marks + ")";
  }
  Statement stmt;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, stmt.out(), nullptr);
  if (rc != SQLITE_OK) return ErrorFromEngine(rc, "add to " + std::string(table));
  for (size_t i = 0; i < fields.size(); ++i) {
    rc = Bind(stmt.get(), static_cast<int>(i + 1), fields[i].second);
    if (rc != SQLITE_OK) return ErrorFromEngine(rc, "bind");
  }
  StartBound();
  rc = sqlite3_step(stmt.get());
  if (rc != SQLITE_DONE) return ErrorFromEngine(rc, "add to " + std::string(table));
  return static_cast<int64_t>(sqlite3_last_insert_rowid(db_));
}

DbStatus Database::Update(std::string_view table, const DbRow& row) {
  if (db_ == nullptr) return DbError{DbErrorKind::Failed, file_.string() + ": closed"};
  // Nothing set counts as success; a SET without columns would be a syntax error.
  if (row.changed().empty()) return std::nullopt;
  std::string sql = "UPDATE " + QuoteIdentifier(table) + " SET ";
  for (size_t i = 0; i < row.changed().size(); ++i) {
    if (i > 0) sql += ',';
    sql += QuoteIdentifier(row.changed()[i]);
    sql += " = ?";
  }
  sql += " WHERE _rowid_ = ?";
  Statement stmt;
  int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, stmt.out(), nullptr);
  if (rc != SQLITE_OK) return ErrorFromEngine(rc, "update " + std::string(table));
  int index = 1;
  for (const auto& column : row.changed()) {
    // Set stores the value before it records the name, so Find has an entry here. The index runs
    // on past the last column: two changes take marks 1 and 2, and the row id takes 3.
    rc = Bind(stmt.get(), index++, *row.Find(column));
    if (rc != SQLITE_OK) return ErrorFromEngine(rc, "bind");
  }
  rc = sqlite3_bind_int64(stmt.get(), index, row.rowid());
  if (rc != SQLITE_OK) return ErrorFromEngine(rc, "bind");
  StartBound();
  rc = sqlite3_step(stmt.get());
  // An update that matches no row also ends in SQLITE_DONE, so success does not prove that a row
  // was written. The row keeps its list of changes, and a second Update writes the same columns
  // again.
  if (rc != SQLITE_DONE) return ErrorFromEngine(rc, "update " + std::string(table));
  return std::nullopt;
}

DbStatus Database::CreateTable(std::string_view table, const std::vector<DbColumn>& columns) {
  std::string sql = "CREATE TABLE " + QuoteIdentifier(table) + " (";
  for (size_t i = 0; i < columns.size(); ++i) {
    const DbColumn& c = columns[i];
    if (i > 0) sql += ", ";
    sql += QuoteIdentifier(c.name);
    sql += ' ';
    sql += c.type;
    // Without a default value the clause is left out and the column falls back to NULL.
    if (!std::holds_alternative<std::monostate>(c.default_value)) {
      sql += " DEFAULT " + Literal(c.default_value);
    }
  }
  sql += ")";
  return Exec(sql);
}

DbResult<bool> Database::HasTable(std::string_view table) const {
  if (db_ == nullptr) return DbError{DbErrorKind::Failed, file_.string() + ": closed"};
  Statement stmt;
  int rc = sqlite3_prepare_v2(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", -1,
                              stmt.out(), nullptr);
  if (rc != SQLITE_OK) return ErrorFromEngine(rc, "schema");
  rc = Bind(stmt.get(), 1, std::string(table));
  if (rc != SQLITE_OK) return ErrorFromEngine(rc, "bind");
  StartBound();
  rc = sqlite3_step(stmt.get());
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  return ErrorFromEngine(rc, "schema");
}

// Lets through plain data only: views and triggers match neither branch below and stay unexpected.
// Listed tables need not exist; a missing one shows up later, in Select.
DbStatus Database::RequireOnlyTables(const std::vector<std::string_view>& tables) const {
  if (db_ == nullptr) return DbError{DbErrorKind::Failed, file_.string() + ": closed"};
  Statement stmt;
  int rc = sqlite3_prepare_v2(db_, "SELECT type, name, sql FROM sqlite_master ORDER BY rowid", -1, stmt.out(), nullptr);
  if (rc != SQLITE_OK) return ErrorFromEngine(rc, "schema");
  StartBound();
  while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    const auto text = [&](int col) {
      const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), col));
      return std::string(p != nullptr ? p : "");
    };
    const std::string type = text(0), name = text(1), sql = text(2);
    bool expected = false;
    // Virtual tables are also listed as "table" but are served by a module's code, so the CREATE
    // text has to tell them apart.
    if (type == "table" && !StartsWithNoCase(sql, "CREATE VIRTUAL")) {
      // The sqlite_ prefix is reserved for the engine's own tables, such as sqlite_sequence.
      expected = StartsWithNoCase(name, "sqlite_");
      for (std::string_view t : tables) expected = expected || SameName(name, t);
    } else if (type == "index") {
      expected = sqlite3_column_type(stmt.get(), 2) == SQLITE_NULL;  // made by a table's own constraint
    }
    if (!expected) {
      return DbError{DbErrorKind::NotDataOnly, file_.string() + ": unexpected " + type + " " + name};
    }
  }
  if (rc != SQLITE_DONE) return ErrorFromEngine(rc, "schema");
  return std::nullopt;
}

// The engine no longer waits for data to reach the disk. That is faster, but a power loss during a
// write can leave the file damaged.
DbStatus Database::SkipFlushes() { return Exec("PRAGMA synchronous = OFF"); }

// Groups the writes that follow into one transaction; without it each statement commits on its
// own. Closing before Commit undoes them, and a second Begin before Commit fails, as SQLite does
// not nest transactions.
DbStatus Database::Begin() { return Exec("BEGIN"); }

DbStatus Database::Commit() { return Exec("COMMIT"); }

DbResult<std::vector<DbRow>> SelectRows(const std::filesystem::path& file, std::string_view table,
                                        const std::vector<DbField>& where, size_t limit) {
  auto db = Database::OpenForReading(file);
  if (!db) return db.error();
  // Comes before the read, so a file with another table beside this one is refused as NotDataOnly.
  if (DbStatus s = db->RequireOnlyTables({table})) return *s;
  // The rows own their values and stay valid after db closes on return.
  return db->Select(table, where, limit);
}

// Lets names with blanks or keywords such as order stand as identifiers. Inner quotes are doubled:
// a"b becomes "a""b".
std::string QuoteIdentifier(std::string_view name) {
  std::string out = "\"";
  for (char c : name) {
    out += c;
    if (c == '"') out += '"';
  }
  return out + "\"";
}

}  // namespace platform
