#pragma once
// Small access layer over SQLite 3 database files: open, select with bound values, read fields
// by column name (letter case ignored), add rows, update rows in place, walk rows in stored
// order, close. A `Database` lives for one operation of the caller: open it, work, let it go;
// nothing keeps a connection between operations. No function throws; every failure comes back
// as a `DbError` with a kind and a readable message.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

enum class DbErrorKind {
  MissingFile,    // the database file does not exist
  NotADatabase,   // the file exists but is no database (or is still wrapped)
  MissingTable,   // the named table does not exist
  MissingColumn,  // a named column does not exist in the table or the row
  WrongKind,      // a field holds a value that cannot be read as asked (text where a number is due)
  NotDataOnly,    // the schema holds more than the expected plain tables (a view, a trigger, an index)
  OverLimit,      // the work went past the bounds of time or size (an endless query, a huge value)
  WriteFailed,    // the file could not be written (a folder that cannot be written, a full disk)
  Failed,         // anything else the engine reports (disk full, read-only, locked, ...)
};

struct DbError {
  DbErrorKind kind = DbErrorKind::Failed;
  std::string message;  // names the file and the table or column concerned
};

// Either a value or an error. `ok()` tells which; read `value()` only after checking it.
template <class T>
class DbResult {
 public:
  DbResult(T value) : value_(std::move(value)) {}
  DbResult(DbError error) : error_(std::move(error)) {}
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  // The error; a default one when the result holds a value.
  const DbError& error() const { return error_; }

 private:
  std::optional<T> value_;
  DbError error_;
};

// Success or an error, for operations without a value.
using DbStatus = std::optional<DbError>;  // empty = success

// A field value as stored: nothing (NULL), a whole number, a real number or a UTF-8 text.
using DbValue = std::variant<std::monostate, int64_t, double, std::string>;

// A column name with a value: a bound condition of a select, or a field to add or set.
using DbField = std::pair<std::string, DbValue>;

// One row as read from a table, with its rowid. Changes made with `Set` are written back by
// `Database::Update`.
class DbRow {
 public:
  DbRow() = default;
  DbRow(int64_t rowid, std::vector<DbField> fields) : rowid_(rowid), fields_(std::move(fields)) {}

  int64_t rowid() const { return rowid_; }
  // The field of that column (letter case ignored); null when the row has no such column.
  const DbValue* Find(std::string_view column) const;
  bool Has(std::string_view column) const { return Find(column) != nullptr; }
  // Sets a field; a column the row does not have is added (Update then reports it if the
  // table lacks it too).
  void Set(std::string_view column, DbValue value);
  // The fields set since the row was read.
  const std::vector<std::string>& changed() const { return changed_; }
  const std::vector<DbField>& fields() const { return fields_; }

 private:
  DbValue* FindMutable(std::string_view column);
  int64_t rowid_ = 0;
  std::vector<DbField> fields_;
  std::vector<std::string> changed_;
};

// Reads typed fields of one row and keeps the first problem, so a record can be filled field
// by field and checked once at the end. Missing or unreadable fields read as 0 or "".
class FieldGetter {
 public:
  // `where` names the table or file for error messages.
  FieldGetter(const DbRow& row, std::string where) : row_(row), where_(std::move(where)) {}
  // A whole number: integers as stored, reals rounded toward zero, texts that are entirely a
  // whole number (blanks around allowed); NULL reads as 0. Other texts are a WrongKind error.
  int64_t Int(std::string_view column);
  // Int clamped into the signed 32-bit range.
  int32_t Int32(std::string_view column);
  // A text: texts as stored, numbers in decimal, NULL as "".
  std::string Text(std::string_view column);
  bool ok() const { return !error_.has_value(); }
  const std::optional<DbError>& error() const { return error_; }

 private:
  const DbValue* Need(std::string_view column);
  const DbRow& row_;
  std::string where_;
  std::optional<DbError> error_;
};

// A column of a table being created: name, SQL type ("INTEGER", "TEXT", "REAL", "DATETIME"),
// and the default value new rows get when they do not set it.
struct DbColumn {
  std::string name;
  std::string type;
  DbValue default_value;
};

// Bounds on every database the game opens: files come from outside, so no query may run or grow
// without end. Work is counted in engine steps, not time, so the bound is the same on any machine.
inline constexpr int64_t kMaxDbSteps = int64_t{200} * 1000 * 1000;  // per statement
inline constexpr int kMaxDbValueBytes = 4 << 20;                    // one text or blob
inline constexpr int64_t kMaxDbBytes = int64_t{64} << 20;           // a database in memory

// An open database file. Move-only; closing happens at the end of its life or by `Close`.
// Work that `Begin` started and `Commit` did not finish is rolled back at close.
class Database {
 public:
  // Opens an existing database file for reading and writing. Errors: MissingFile,
  // NotADatabase, Failed.
  static DbResult<Database> Open(const std::filesystem::path& file);
  // Opens an existing database file for reading only: nothing beside it is read or written (no
  // journal is played back), so a read-only folder works and a read never changes the file.
  static DbResult<Database> OpenForReading(const std::filesystem::path& file);
  // Creates a new, empty database file (the folder must exist). A file already there is
  // an error (Failed): callers remove or replace files themselves.
  static DbResult<Database> Create(const std::filesystem::path& file);
  // Opens a database held in memory from the bytes of a database file; nothing on disk is read
  // or written. `name` only labels error messages. Read-only refuses every change. Errors:
  // NotADatabase, Failed (out of memory).
  static DbResult<Database> FromBytes(std::string_view bytes, const std::filesystem::path& name,
                                      bool read_only = false);
  // The database as the bytes of a database file (for an in-memory one: its current content).
  DbResult<std::string> ToBytes() const;

  Database(Database&& other) noexcept;
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  // The rows of `table` whose columns equal the given values (all rows when `where` is
  // empty), in stored order; at most `limit` rows when limit > 0. Texts compare with ASCII
  // letter case ignored, so "ab" finds "AB" as a name on the player's disk would.
  DbResult<std::vector<DbRow>> Select(std::string_view table, const std::vector<DbField>& where = {},
                                      size_t limit = 0) const;
  // Adds a row with the given fields; columns not named take their defaults. Returns the
  // new row's rowid.
  DbResult<int64_t> Insert(std::string_view table, const std::vector<DbField>& fields);
  // Writes the fields changed by `DbRow::Set` back to the row with the same rowid.
  DbStatus Update(std::string_view table, const DbRow& row);
  // Creates a table with the given columns. Errors: Failed (for instance when it exists).
  DbStatus CreateTable(std::string_view table, const std::vector<DbColumn>& columns);
  // True when the table exists (letter case ignored).
  DbResult<bool> HasTable(std::string_view table) const;
  // Success when the schema holds nothing but plain tables named in `tables` (letter case
  // ignored; the engine's own "sqlite_" tables and the indexes of table constraints allowed).
  // Errors: NotDataOnly naming the first other entry (a view, a trigger, an index, a table).
  DbStatus RequireOnlyTables(const std::vector<std::string_view>& tables) const;
  // Stops the engine's flushes to disk at every commit: for a file built aside and copied into
  // place afterwards, whose copy is what must be durable.
  DbStatus SkipFlushes();
  // Groups many changes into one write to disk.
  DbStatus Begin();
  DbStatus Commit();
  // Closes now; later calls report Failed. Safe to call twice.
  void Close();
  const std::filesystem::path& file() const { return file_; }

 private:
  Database(sqlite3* handle, std::filesystem::path file) : db_(handle), file_(std::move(file)) {}
  // Open and OpenForReading: the same checks and hardening, another open mode.
  static DbResult<Database> OpenExisting(const std::filesystem::path& file, bool read_only);
  DbError ErrorFromEngine(int code, std::string_view what) const;
  DbStatus Exec(const std::string& sql) const;
  // Starts the step bound afresh for the next statement.
  void StartBound() const { *steps_ = 0; }

  sqlite3* db_ = nullptr;
  std::filesystem::path file_;
  // Engine steps of the running statement, in thousands (the progress handler's count).
  std::unique_ptr<int64_t> steps_ = std::make_unique<int64_t>(0);
};

// One whole operation: open `file` for reading, check that it holds no more than `table`, select
// like `Database::Select`, close.
DbResult<std::vector<DbRow>> SelectRows(const std::filesystem::path& file, std::string_view table,
                                        const std::vector<DbField>& where = {}, size_t limit = 0);

// Quotes an identifier for SQL ("a""b"), so no name can change what a statement does.
std::string QuoteIdentifier(std::string_view name);

}  // namespace platform
