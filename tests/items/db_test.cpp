// The database layer: results and errors of every operation, stored order, bound values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "platform/db.h"
#include "support/item_fixtures.h"

namespace {

using platform::Database;
using platform::DbErrorKind;
using platform::DbField;
using platform::DbValue;
namespace fs = std::filesystem;

// Writes the bytes as they are, zero bytes included, because the length is passed along. The
// unnamed stream closes at the end of the statement, so the file is complete for whoever opens it
// next.
void WriteBytes(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A database with a table `T` (Name text, Count number) holding the given names in order.
fs::path MakeDb(const fs::path& folder, std::initializer_list<std::string_view> names) {
  fs::path file = folder / "t.db";
  auto db = Database::Create(file);
  EXPECT_TRUE(db.ok()) << db.error().message;
  // CreateTable hands back an error if there is one, so false means success. The default of 7
  // shows up just in rows inserted without a Count.
  EXPECT_FALSE(db->CreateTable("T", {{"Name", "TEXT", std::string()}, {"Count", "INTEGER", int64_t{7}}}));
  int64_t n = 1;
  for (auto name : names) {
    // Counts run from 1 in the order of the names, so tests can tell rows apart by number even
    // where names differ in letter case alone.
    auto id = db->Insert("T", {{"Name", std::string(name)}, {"Count", n++}});
    EXPECT_TRUE(id.ok()) << id.error().message;
  }
  return file;
}

// Open descriptors of this process that refer to `file`.
int OpenHandlesTo(const fs::path& file) {
  int count = 0;
  std::error_code ec;
  // Each entry in this Linux folder is a link to what one descriptor has open. The error code
  // keeps a link that cannot be read from throwing; such an entry is skipped.
  for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    fs::path target = fs::read_symlink(entry.path(), ec);
    // The links show resolved paths, so the file's path is resolved too; otherwise a temporary
    // folder reached through a symbolic link would never match.
    if (!ec && target == fs::canonical(file, ec)) ++count;
  }
  return count;
}

TEST(Db, OpeningReportsTheKindOfBadFile) {
  realm_test::TempFolder tmp;
  const fs::path missing = tmp.path() / "none.dat";
  const fs::path text = tmp.path() / "text.dat";
  WriteBytes(text, "this is not a database, just a longer text file with some words in it ......\n");
  const fs::path wrapped = tmp.path() / "wrapped.dat";
  {
    fs::path plain = MakeDb(tmp.path(), {"a"});
    std::ifstream in(plain, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    // An intact database moved down by 20 bytes. Its content is all there, but it does not begin
    // where a database must, so opening has to refuse it.
    WriteBytes(wrapped, std::string(20, '\x7f') + bytes);
  }
  // A path that exists but is a folder must be reported as no database, not as a missing file.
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
    // The message has to contain the file's name, so that a reader can tell which file failed.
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
  platform::DbRow row = rows->front();
  // The row comes from the table and gets one field the table lacks, so the update can fail for
  // the column and not for an unknown row.
  row.Set("Colour", std::string("red"));
  auto bad_update = db->Update("T", row);
  // Update returns an error or nothing, so having a value means failure, the reverse of ok() on
  // the other results.
  ASSERT_TRUE(bad_update.has_value());
  EXPECT_EQ(bad_update->kind, DbErrorKind::MissingColumn);

  // Table names are found in any letter case: t finds T.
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
  platform::FieldGetter get(row, "Item");
  EXPECT_EQ(get.Text("name"), "短剑");
  EXPECT_EQ(get.Int("DCMAX"), 4);
  EXPECT_EQ(get.Text("dcmax"), "4");
  // A fraction is cut off, not rounded: 2.75 reads as 2.
  EXPECT_EQ(get.Int("Real"), 2);
  // Spaces around a number in text are passed over, but the rest has to be a number as a whole;
  // "12abc" further down is not read as 12.
  EXPECT_EQ(get.Int("TextNumber"), -12);
  // 2 to the power of 40 does not fit 32 bits and is held at the largest int instead of wrapping.
  EXPECT_EQ(get.Int32("Big"), 2147483647);
  // A null is a legal value that reads as 0 or as empty text and leaves the getter ok. A column
  // that does not exist is a problem, as the second getter shows.
  EXPECT_EQ(get.Int("Nothing"), 0);
  EXPECT_EQ(get.Text("Nothing"), "");
  EXPECT_TRUE(get.ok());

  // A failed read still returns 0 and just notes the problem, so a caller can read all its fields
  // and ask for the error once at the end.
  EXPECT_EQ(get.Int("Words"), 0);
  ASSERT_FALSE(get.ok());
  EXPECT_EQ(get.error()->kind, DbErrorKind::WrongKind);
  EXPECT_EQ(get.Int("Absent"), 0);
  EXPECT_EQ(get.error()->kind, DbErrorKind::WrongKind) << "the first problem is kept";

  // A new getter on the same row, because the first one holds on to its error.
  platform::FieldGetter get2(row, "Item");
  EXPECT_EQ(get2.Text("Absent"), "");
  ASSERT_FALSE(get2.ok());
  EXPECT_EQ(get2.error()->kind, DbErrorKind::MissingColumn);
  EXPECT_NE(get2.error()->message.find("Absent"), std::string::npos);
}

TEST(Db, RowsComeInStoredOrderAndUpdateInPlace) {
  realm_test::TempFolder tmp;
  // The names are deliberately not in alphabetical order, so rows that came back sorted by name
  // would be noticed.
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
      // Written as count in small letters, this must change the existing Count field: the rows get
      // 101, 102 and 103.
      row.Set("count", int64_t{100 + i});
      ASSERT_FALSE(db->Update("T", row));
      ++i;
    }
    // Leaves Count out, so the column default of 7 has to fill it.
    auto added = db->Insert("T", {{"Name", std::string("d")}});
    ASSERT_TRUE(added.ok());
  }
  // The block above has ended and closed its database, so these rows are read from the file and
  // not from the earlier connection.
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
  // Pasted into the SQL text, this name would end the quoted string and add a condition that holds
  // for every row. Bound as a value, it matches just the row with this very name, which has Count
  // 3.
  const std::string tricky = "x' OR '1'='1";
  fs::path file = MakeDb(tmp.path(), {"Ab", "ab", tricky, "短剑"});
  struct Case {
    std::string name;
    std::vector<int64_t> counts;
  } cases[] = {
      {"AB", {1, 2}},
      {"ab", {1, 2}},
      {tricky, {3}},
      {"x", {}},
      {"' OR 1=1 --", {}},
      {"短剑", {4}},
  };
  for (const auto& c : cases) {
    auto rows = platform::SelectRows(file, "T", {{"Name", c.name}});
    ASSERT_TRUE(rows.ok()) << rows.error().message;
    std::vector<int64_t> counts;
    for (const auto& row : *rows) counts.push_back(std::get<int64_t>(*row.Find("Count")));
    EXPECT_EQ(counts, c.counts) << c.name;
  }
  // The last argument limits the number of rows. Both Ab and ab match, and the one stored first,
  // with Count 1, is returned.
  auto first = platform::SelectRows(file, "T", {{"Name", std::string("ab")}}, 1);
  ASSERT_TRUE(first.ok());
  ASSERT_EQ(first->size(), 1u);
  EXPECT_EQ(std::get<int64_t>(*first->front().Find("Count")), 1);
}

TEST(Db, NothingStaysOpenAfterAnOperation) {
  realm_test::TempFolder tmp;
  fs::path file = MakeDb(tmp.path(), {"a"});
  // SelectRows opens the file by itself, so it also has to close it again before it returns.
  ASSERT_TRUE(platform::SelectRows(file, "T").ok());
  EXPECT_EQ(OpenHandlesTo(file), 0);
  {
    auto db = Database::Open(file);
    ASSERT_TRUE(db.ok());
    EXPECT_EQ(OpenHandlesTo(file), 1);
    // Closes while the object is still alive: the descriptor is released at once, and later calls
    // must return an error of their own kind.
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
    ASSERT_FALSE(db->Begin());
    // The insert itself succeeds, so the row missing later can be explained by the rollback alone.
    // Nothing commits before the block ends and the database is closed.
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
  // The refusal must come before anything is written: the row already in the file is still there.
  EXPECT_EQ(platform::SelectRows(file, "T")->size(), 1u);
}

TEST(Db, IdentifiersAreQuoted) {
  EXPECT_EQ(platform::QuoteIdentifier("Item"), "\"Item\"");
  // A quote inside the name is doubled, so it cannot end the identifier early: a"b becomes "a""b".
  EXPECT_EQ(platform::QuoteIdentifier("a\"b"), "\"a\"\"b\"");
}

}  // namespace
