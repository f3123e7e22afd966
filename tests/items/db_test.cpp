// The database layer: results and errors of every operation, stored order, bound values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/db.h"
#include "support/item_fixtures.h"
#include "support/raw_sql.h"

namespace {

using platform::Database;
using platform::DbErrorKind;
using platform::DbField;
using platform::DbValue;
namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged, and the temporary stream closes at the end of the
// statement, so the file is complete when the call returns.
void WriteBytes(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A database with a table `T` (Name text, Count number) holding the given names in order.
fs::path MakeDb(const fs::path& folder, std::initializer_list<std::string_view> names) {
  fs::path file = folder / "t.db";
  auto db = Database::Create(file);
  EXPECT_TRUE(db.ok()) << db.error().message;
  // A status converts to true when it holds an error, so EXPECT_FALSE means the table was made.
  // The 7 is the default of Count, seen later in a row inserted without that column.
  EXPECT_FALSE(db->CreateTable("T", {{"Name", "TEXT", std::string()}, {"Count", "INTEGER", int64_t{7}}}));
  // Count numbers the rows from 1 in the order given: {"c", "a", "b"} is stored as c=1, a=2, b=3.
  // Tests use it to tell which row they got.
  int64_t n = 1;
  for (auto name : names) {
    auto id = db->Insert("T", {{"Name", std::string(name)}, {"Count", n++}});
    EXPECT_TRUE(id.ok()) << id.error().message;
  }
  // The connection is destroyed on return, so callers start with a file that no handle holds open.
  return file;
}

// Open descriptors of this process that refer to `file`.
int OpenHandlesTo(const fs::path& file) {
  int count = 0;
  std::error_code ec;
  // Each entry here is a symbolic link to what the descriptor refers to. The descriptor that the
  // walk itself uses points at the folder, so it never adds to the count.
  for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    fs::path target = fs::read_symlink(entry.path(), ec);
    // The link targets are resolved paths, so `file` is resolved too before comparing. A link that
    // can't be read sets `ec` and is passed over.
    if (!ec && target == fs::canonical(file, ec)) ++count;
  }
  return count;
}

TEST(Db, OpeningReportsTheKindOfBadFile) {
  realm_test::TempFolder tmp;
  const fs::path missing = tmp.path() / "none.dat";
  const fs::path text = tmp.path() / "text.dat";
  WriteBytes(text, "this is not a database, just a longer text file with some words in it ......\n");
  // A sound database pushed back by 20 filler bytes. Its content is intact but no longer starts
  // the file, so opening must refuse it just as it refuses plain text.
  const fs::path wrapped = tmp.path() / "wrapped.dat";
  {
    fs::path plain = MakeDb(tmp.path(), {"a"});
    std::ifstream in(plain, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    WriteBytes(wrapped, std::string(20, '\x7f') + bytes);
  }
  fs::create_directory(tmp.path() / "folder.dat");

  struct Case {
    fs::path file;
    DbErrorKind kind;
  } cases[] = {
      {missing, DbErrorKind::MissingFile},
      {text, DbErrorKind::NotADatabase},
      {wrapped, DbErrorKind::NotADatabase},
      {tmp.path() / "folder.dat", DbErrorKind::NotADatabase},
  };
  for (const auto& c : cases) {
    auto db = Database::Open(c.file);
    ASSERT_FALSE(db.ok()) << c.file;
    EXPECT_EQ(db.error().kind, c.kind) << c.file << ": " << db.error().message;
    // The message has to name the file, whatever the kind of error.
    EXPECT_NE(db.error().message.find(c.file.filename().string()), std::string::npos) << db.error().message;
  }
  EXPECT_FALSE(fs::exists(missing)) << "opening must not create a missing database";
}

TEST(Db, MissingTablesAndColumnsAreErrorsNamedAsSuch) {
  realm_test::TempFolder tmp;
  fs::path file = MakeDb(tmp.path(), {"a"});
  auto db = Database::Open(file);
  ASSERT_TRUE(db.ok());

  auto no_table = db->Select("Nope");
  ASSERT_FALSE(no_table.ok());
  EXPECT_EQ(no_table.error().kind, DbErrorKind::MissingTable);

  // A misspelt column in a condition is an error, never a silent text comparison.
  auto no_column = db->Select("T", {{"Nmae", std::string("a")}});
  ASSERT_FALSE(no_column.ok());
  EXPECT_EQ(no_column.error().kind, DbErrorKind::MissingColumn) << no_column.error().message;

  auto bad_insert = db->Insert("T", {{"Colour", std::string("red")}});
  ASSERT_FALSE(bad_insert.ok());
  EXPECT_EQ(bad_insert.error().kind, DbErrorKind::MissingColumn);

  auto rows = db->Select("T");
  ASSERT_TRUE(rows.ok());
  // The row comes from a real read, so the only thing wrong with the update below is the added
  // column.
  platform::DbRow row = rows->front();
  row.Set("Colour", std::string("red"));
  auto bad_update = db->Update("T", row);
  // Update returns an optional error rather than a result: a value means failure, and empty means
  // the change was made.
  ASSERT_TRUE(bad_update.has_value());
  EXPECT_EQ(bad_update->kind, DbErrorKind::MissingColumn);

  // Table names are matched without regard to letter case: "t" finds `T`.
  EXPECT_TRUE(*db->HasTable("t"));
  EXPECT_FALSE(*db->HasTable("Nope"));
}

TEST(Db, FieldsAreReadByNameInAnyLetterCaseWithTheFirstProblemKept) {
  platform::DbRow row(1, {{"Name", std::string("短剑")},
                          {"DcMax", int64_t{4}},
                          {"Real", 2.75},
                          {"TextNumber", std::string(" -12 ")},
                          {"Words", std::string("12abc")},
                          {"Big", int64_t{1} << 40},
                          {"Nothing", std::monostate{}}});
  // One getter serves all the reads up to the check of ok(), which proves that none of these
  // conversions counts as a problem.
  platform::FieldGetter get(row, "Item");
  EXPECT_EQ(get.Text("name"), "短剑");
  EXPECT_EQ(get.Int("DCMAX"), 4);
  EXPECT_EQ(get.Text("dcmax"), "4");
  // The fraction is dropped, not rounded: 2.75 reads 2.
  EXPECT_EQ(get.Int("Real"), 2);
  EXPECT_EQ(get.Int("TextNumber"), -12);
  // 1 << 40 is 1099511627776, too large for 32 bits. The value is held at the largest int32
  // instead of wrapping round, and this is no error.
  EXPECT_EQ(get.Int32("Big"), 2147483647);
  // A null reads as 0 or as empty text without an error, unlike a column that is absent.
  EXPECT_EQ(get.Int("Nothing"), 0);
  EXPECT_EQ(get.Text("Nothing"), "");
  EXPECT_TRUE(get.ok());

  // Text must be a number as a whole. "12abc" gives 0 and an error, not the leading 12.
  EXPECT_EQ(get.Int("Words"), 0);
  ASSERT_FALSE(get.ok());
  EXPECT_EQ(get.error()->kind, DbErrorKind::WrongKind);
  EXPECT_EQ(get.Int("Absent"), 0);
  EXPECT_EQ(get.error()->kind, DbErrorKind::WrongKind) << "the first problem is kept";

  // A fresh getter is needed because the first one keeps its WrongKind error. Here the absent
  // column is the first problem, so its own kind shows.
  platform::FieldGetter get2(row, "Item");
  EXPECT_EQ(get2.Text("Absent"), "");
  ASSERT_FALSE(get2.ok());
  EXPECT_EQ(get2.error()->kind, DbErrorKind::MissingColumn);
  EXPECT_NE(get2.error()->message.find("Absent"), std::string::npos);
}

TEST(Db, RowsComeInStoredOrderAndUpdateInPlace) {
  realm_test::TempFolder tmp;
  fs::path file = MakeDb(tmp.path(), {"c", "a", "b"});
  {
    auto db = Database::Open(file);
    ASSERT_TRUE(db.ok());
    auto rows = db->Select("T");
    ASSERT_TRUE(rows.ok());
    ASSERT_EQ(rows->size(), 3u);
    int i = 1;
    for (platform::DbRow& row : *rows) {
      platform::FieldGetter get(row, "T");
      EXPECT_EQ(get.Int("Count"), i);
      // "count" must replace the field read as "Count", not add a second one. The three rows
      // become 101, 102 and 103.
      row.Set("count", int64_t{100 + i});
      ASSERT_FALSE(db->Update("T", row));
      ++i;
    }
    // Count is left out, so the new row takes the default 7 set in MakeDb.
    auto added = db->Insert("T", {{"Name", std::string("d")}});
    ASSERT_TRUE(added.ok());
  }
  // The block above has closed its connection, so this read shows what reached the file.
  auto rows = platform::SelectRows(file, "T");
  ASSERT_TRUE(rows.ok());
  std::vector<std::pair<std::string, int64_t>> seen;
  for (const auto& row : *rows) {
    platform::FieldGetter get(row, "T");
    seen.emplace_back(get.Text("Name"), get.Int("Count"));
  }
  const std::vector<std::pair<std::string, int64_t>> expected{{"c", 101}, {"a", 102}, {"b", 103}, {"d", 7}};
  EXPECT_EQ(seen, expected) << "updated where they stand; the added row takes the column default";
}

TEST(Db, ConditionsAreBoundValuesMatchedWithoutLetterCase) {
  realm_test::TempFolder tmp;
  // Pasted into the SQL text, the quote would end the string and the OR would match all four rows.
  // As a bound value it is plain text and matches only row 3, which holds exactly this name.
  const std::string tricky = "x' OR '1'='1";
  fs::path file = MakeDb(tmp.path(), {"Ab", "ab", tricky, "短剑"});
  struct Case {
    std::string name;
    std::vector<int64_t> counts;
  } cases[] = {
      {"AB", {1, 2}}, {"ab", {1, 2}}, {tricky, {3}}, {"x", {}}, {"' OR 1=1 --", {}}, {"短剑", {4}},
  };
  for (const auto& c : cases) {
    auto rows = platform::SelectRows(file, "T", {{"Name", c.name}});
    ASSERT_TRUE(rows.ok()) << rows.error().message;
    std::vector<int64_t> counts;
    // std::get throws if the stored value is not an integer, so this also checks the kind of the
    // column.
    for (const auto& row : *rows) counts.push_back(std::get<int64_t>(*row.Find("Count")));
    EXPECT_EQ(counts, c.counts) << c.name;
  }
  // The last argument limits the number of rows. Both "Ab" and "ab" match, and the one stored
  // first wins, so Count is 1 although row 2 has the exact spelling.
  auto first = platform::SelectRows(file, "T", {{"Name", std::string("ab")}}, 1);
  ASSERT_TRUE(first.ok());
  ASSERT_EQ(first->size(), 1u);
  EXPECT_EQ(std::get<int64_t>(*first->front().Find("Count")), 1);
}

TEST(Db, NothingStaysOpenAfterAnOperation) {
  realm_test::TempFolder tmp;
  fs::path file = MakeDb(tmp.path(), {"a"});
  // SelectRows opens and closes the file by itself, so no handle may remain once it returns.
  ASSERT_TRUE(platform::SelectRows(file, "T").ok());
  EXPECT_EQ(OpenHandlesTo(file), 0);
  {
    auto db = Database::Open(file);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(OpenHandlesTo(file), 1);
    // Close releases the file while `db` still exists. Using it afterwards must give an error of
    // kind Failed.
    db->Close();
    EXPECT_EQ(OpenHandlesTo(file), 0);
    auto after = db->Select("T");
    ASSERT_FALSE(after.ok());
    EXPECT_EQ(after.error().kind, DbErrorKind::Failed);
  }
  EXPECT_FALSE(fs::exists(file.string() + "-journal"));
}

TEST(Db, UncommittedWorkIsRolledBackAtClose) {
  realm_test::TempFolder tmp;
  fs::path file = MakeDb(tmp.path(), {"a"});
  {
    auto db = Database::Open(file);
    ASSERT_TRUE(db.ok());
    // Nothing commits this transaction. The end of the block destroys the connection, which must
    // undo the insert of "b" and leave only "a".
    ASSERT_FALSE(db->Begin());
    ASSERT_TRUE(db->Insert("T", {{"Name", std::string("b")}}).ok());
  }
  auto rows = platform::SelectRows(file, "T");
  ASSERT_TRUE(rows.ok());
  EXPECT_EQ(rows->size(), 1u);
}

TEST(Db, CreateRefusesAnExistingFile) {
  realm_test::TempFolder tmp;
  fs::path file = MakeDb(tmp.path(), {"a"});
  auto again = Database::Create(file);
  ASSERT_FALSE(again.ok());
  EXPECT_EQ(again.error().kind, DbErrorKind::Failed);
  // The refused Create must also leave the existing content alone.
  EXPECT_EQ(platform::SelectRows(file, "T")->size(), 1u);
}

TEST(Db, IdentifiersAreQuoted) {
  EXPECT_EQ(platform::QuoteIdentifier("Item"), "\"Item\"");
  // A quote inside the name is doubled, as SQL requires, so it can't end the identifier early.
  EXPECT_EQ(platform::QuoteIdentifier("a\"b"), "\"a\"\"b\"");
}

TEST(Db, NothingThatAFilesSchemaDefinesRuns) {
  realm_test::TempFolder tmp;
  fs::path file = MakeDb(tmp.path(), {"a", "b"});
  // The trigger would empty `T` on any update, and the view recurses without end, so a Select that
  // really ran it would never finish.
  ASSERT_EQ(testsupport::RunRawSql(file,
                                   "CREATE TRIGGER wipe AFTER UPDATE ON T BEGIN DELETE FROM T; END;"
                                   "CREATE VIEW Endless AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                                   "FROM r) SELECT n FROM r;"),
            "");
  // Even a caller that does not check the schema first runs none of it.
  auto db = Database::Open(file);
  ASSERT_TRUE(db.ok()) << db.error().message;
  auto rows = db->Select("T");
  ASSERT_TRUE(rows.ok());
  rows->front().Set("Count", int64_t{9});
  EXPECT_FALSE(db->Update("T", rows->front()));
  EXPECT_EQ(db->Select("T")->size(), 2u) << "the trigger did not run";
  EXPECT_FALSE(db->Select("Endless").ok());
}

TEST(Db, OnlyTheNamedPlainTablesPass) {
  struct Case {
    const char* what;
    const char* sql;
    bool passes;
  };
  // Objects that belong to an allowed table's own definition pass, as does the sequence table that
  // the engine keeps after S2 is dropped. An index made by its own statement does not, even on
  // `T`.
  const Case cases[] = {
      {"the table alone", "", true},
      {"a constraint's own index", "CREATE TABLE U(k TEXT UNIQUE);", true},
      {"a unique index inside T", "ALTER TABLE T ADD COLUMN z INTEGER; CREATE UNIQUE INDEX zi ON T(z);", false},
      {"an index", "CREATE INDEX by_name ON T(Name);", false},
      {"a view", "CREATE VIEW V AS SELECT * FROM T;", false},
      {"a trigger", "CREATE TRIGGER g AFTER INSERT ON T BEGIN SELECT 1; END;", false},
      {"another table", "CREATE TABLE Other(x);", false},
      {"the engine's own sequence table", "CREATE TABLE S2(id INTEGER PRIMARY KEY AUTOINCREMENT); DROP TABLE S2;",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new folder, so the SQL of one can't affect the next.
    realm_test::TempFolder tmp;
    fs::path file = MakeDb(tmp.path(), {"a"});
    ASSERT_EQ(testsupport::RunRawSql(file, c.sql), "");
    auto db = Database::OpenForReading(file);
    ASSERT_TRUE(db.ok()) << db.error().message;
    // "t" must match `T` in spite of its case. "U" exists in one case only, so a listed table may
    // be absent.
    platform::DbStatus status = db->RequireOnlyTables({"t", "U"});
    EXPECT_EQ(!status, c.passes) << (status ? status->message : "");
    if (status) {
      EXPECT_EQ(status->kind, DbErrorKind::NotDataOnly);
    }
  }
  // A one-table read holds the file to that table.
  realm_test::TempFolder tmp;
  fs::path file = MakeDb(tmp.path(), {"a"});
  // The same read succeeds before the extra table is added, so the refusal below can only come
  // from that table.
  ASSERT_TRUE(platform::SelectRows(file, "T").ok());
  ASSERT_EQ(testsupport::RunRawSql(file, "CREATE TABLE Other(x);"), "");
  auto rows = platform::SelectRows(file, "T");
  ASSERT_FALSE(rows.ok());
  EXPECT_EQ(rows.error().kind, DbErrorKind::NotDataOnly);
}

TEST(Db, ReadingOnlyNeedsNoWritableFolderAndWritesNothing) {
  realm_test::TempFolder tmp;
  fs::path file = MakeDb(tmp.path(), {"a"});
  // Without write permission no file can be created beside the database, so an open that needed
  // one would fail.
  fs::permissions(tmp.path(), fs::perms::owner_read | fs::perms::owner_exec);
  {
    auto db = Database::OpenForReading(file);
    ASSERT_TRUE(db.ok()) << db.error().message;
    EXPECT_EQ(db->Select("T")->size(), 1u);
    auto rows = db->Select("T");
    rows->front().Set("Count", int64_t{2});
    // Here a returned error is the wanted outcome.
    EXPECT_TRUE(db->Update("T", rows->front())) << "reading only refuses changes";
  }
  // Write permission is given back because files can't be removed from a folder without it.
  fs::permissions(tmp.path(), fs::perms::owner_all);
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(tmp.path())) names.push_back(e.path().filename().string());
  // Only the database itself is there: reading left no side file.
  EXPECT_EQ(names, std::vector<std::string>{"t.db"});
}

}  // namespace
