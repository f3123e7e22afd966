// The file wrapper: detection by the header sum, idempotence, and replacing files safely.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "items/file_wrapper.h"
#include "items/wrapped_database.h"
#include "platform/db.h"
#include "platform/paths.h"
#include "support/item_fixtures.h"

namespace {

namespace fs = std::filesystem;
using realm::IsWrapped;
using realm::kWrapHeaderSize;

// A function that returns a value cannot use ASSERT_TRUE, so a failed read is recorded and the
// test goes on with whatever the string holds.
std::string Read(const fs::path& p) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(p, bytes)) << p;
  return bytes;
}

// Opening truncates an older file, so a test can reuse one path. The unnamed stream closes at the
// end of the statement, which puts the bytes in the file before the next call reads them.
void Write(const fs::path& p, std::string_view bytes) {
  std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A plain SQLite database file with one small table.
std::string DatabaseBytes(const fs::path& folder) {
  const fs::path file = folder / "plain.db";
  fs::remove(file);
  {
    // The inner block closes the database before its bytes are read. The file plain.db stays in
    // the folder, so a test that lists that folder has to remove it first.
    auto db = platform::Database::Create(file);
    EXPECT_TRUE(db.ok());
    EXPECT_FALSE(db->CreateTable("P", {{"x", "INTEGER", int64_t{0}}}));
    EXPECT_TRUE(db->Insert("P", {{"x", int64_t{1}}}).ok());
  }
  return Read(file);
}

TEST(FileWrapper, HeaderSumDecidesWhatCountsAsWrapped) {
  const std::string header(realm::WrapHeader());
  ASSERT_EQ(header.size(), kWrapHeaderSize);
  // Any 20 bytes with the header's sum count, whatever they are.
  std::string same_sum = header;
  // Taking one from the first byte and adding one to the second leaves the sum unchanged, provided
  // neither byte wraps around: the first must be above 0 and the second below 255.
  same_sum[0] = static_cast<char>(static_cast<unsigned char>(same_sum[0]) - 1);
  same_sum[1] = static_cast<char>(static_cast<unsigned char>(same_sum[1]) + 1);
  // The cases around the header's length matter most: 19 bytes are too few to be judged a header,
  // while exactly 20 are enough even with nothing behind them.
  struct Case {
    std::string bytes;
    bool wrapped;
  } cases[] = {
      {"", false},
      {header.substr(0, 19), false},
      {header, true},
      {header + "rest", true},
      {same_sum + "rest", true},
      {std::string(20, '\0') + "rest", false},
      {"SQLite format 3" + std::string(1, '\0') + "\x10\x00\x01\x01" + "rest", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsWrapped(c.bytes), c.wrapped) << c.bytes.size();
}

TEST(FileWrapper, PlainDatabasesOfEveryPageSizeNeverCountAsWrapped) {
  // The first 20 bytes of a database: its 16-byte title, the page size and two versions.
  const std::string title = std::string("SQLite format 3") + '\0';
  for (int page : {512, 1024, 2048, 4096, 8192, 16384, 32768, 65536}) {
    for (int version : {1, 2}) {
      std::string head = title;
      // SQLite stores the page size as two bytes, high byte first. 4096 gives 16 and 0; 65536 does
      // not fit and is stored as the value 1, so its bytes are 0 and 1.
      head += static_cast<char>(page == 65536 ? 0 : (page >> 8));
      head += static_cast<char>(page == 65536 ? 1 : 0);
      // The write version and the read version follow the page size: 1 stands for a rollback
      // journal, 2 for write-ahead logging.
      head += static_cast<char>(version);
      head += static_cast<char>(version);
      EXPECT_FALSE(IsWrapped(head + "body")) << page;
    }
  }
  realm_test::TempFolder tmp;
  // A file made by the real engine backs up the heads put together by hand above.
  EXPECT_FALSE(IsWrapped(DatabaseBytes(tmp.path())));
}

TEST(FileWrapper, UnwrapLeavesOtherFilesAloneAndWrapAddsTheHeaderOnce) {
  realm_test::TempFolder tmp;
  // The payloads cover nothing at all, less than a header, one byte less than a header, a real
  // database, and bytes of 255, whose first twenty reach the largest possible sum, 20 x 255 =
  // 5100.
  const std::string payloads[] = {"", "short", std::string(19, 'x'), DatabaseBytes(tmp.path()),
                                  std::string(1000, '\xff')};
  for (const std::string& payload : payloads) {
    const fs::path file = tmp.path() / "f.dat";
    Write(file, payload);

    // Unwrapping a plain file is a success without a change, not an error, so callers must look at
    // `changed` to learn whether anything was done.
    auto unwrapped = realm::UnwrapFile(file);
    EXPECT_TRUE(unwrapped.ok) << unwrapped.error;
    EXPECT_FALSE(unwrapped.changed);
    EXPECT_EQ(Read(file), payload) << "not wrapped: left byte for byte";

    auto once = realm::WrapFile(file);
    EXPECT_TRUE(once.ok && once.changed);
    // The second call meets a file that already begins with the header. It has to succeed and
    // leave the file alone, or every further call would add another 20 bytes.
    auto twice = realm::WrapFile(file);
    EXPECT_TRUE(twice.ok);
    EXPECT_FALSE(twice.changed);
    EXPECT_EQ(Read(file), std::string(realm::WrapHeader()) + payload) << "wrapping twice adds one header";

    auto back = realm::UnwrapFile(file);
    EXPECT_TRUE(back.ok && back.changed);
    EXPECT_EQ(Read(file), payload);
  }
}

TEST(FileWrapper, BytesFormsMatchTheFileForms) {
  const std::string payload = "abc";
  const std::string wrapped = realm::WrapBytes(payload);
  EXPECT_EQ(wrapped.size(), payload.size() + kWrapHeaderSize);
  // Wrapping wrapped bytes and unwrapping plain bytes both give the input back, just as the file
  // forms report no change.
  EXPECT_EQ(realm::WrapBytes(wrapped), wrapped);
  EXPECT_EQ(realm::UnwrapBytes(wrapped), payload);
  EXPECT_EQ(realm::UnwrapBytes(payload), payload);
}

TEST(FileWrapper, AMissingFileIsAnErrorAndIsNotCreated) {
  realm_test::TempFolder tmp;
  const fs::path file = tmp.path() / "none.dat";
  for (auto* op : {&realm::UnwrapFile, &realm::WrapFile}) {
    // Default arguments do not apply to a call through a function pointer, so the replacing
    // function is passed explicitly here.
    auto r = op(file, platform::WriteFileAtomic);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(fs::exists(file));
  }
}

// Stands for a crash in the middle of replacing: half of the new content reaches a temporary
// file beside the target, then the write stops.
bool FailHalfway(const fs::path& file, std::string_view bytes) {
  std::ofstream(file.string() + ".partial", std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
  // The false result is how the caller learns that the replacement failed. The target itself has
  // not been opened.
  return false;
}

TEST(FileWrapper, AFailureInTheMiddleLeavesTheOriginalIntact) {
  realm_test::TempFolder tmp;
  const std::string payload = DatabaseBytes(tmp.path());
  const fs::path file = tmp.path() / "save.xjs";

  Write(file, realm::WrapBytes(payload));
  // The file has to be really wrapped at this point, otherwise there would be nothing to replace
  // and the failing function would not come into play.
  auto unwrap = realm::UnwrapFile(file, &FailHalfway);
  EXPECT_FALSE(unwrap.ok);
  EXPECT_FALSE(unwrap.changed);
  EXPECT_EQ(Read(file), realm::WrapBytes(payload)) << "the wrapped original is untouched";

  Write(file, payload);
  auto wrap = realm::WrapFile(file, &FailHalfway);
  EXPECT_FALSE(wrap.ok);
  EXPECT_EQ(Read(file), payload) << "the plain original is untouched";
  // Whatever the failed step left beside it, the original still opens as a database.
  EXPECT_TRUE(platform::Database::Open(file).ok());
}

// Runs `op` in a child process whose files may not grow beyond `limit` bytes, so the real
// replacement stops in the middle of writing. Returns the child's exit code (1: op failed).
int RunWithFileSizeLimit(size_t limit, realm::WrapResult (*op)(const fs::path&, realm::ReplaceFileFn),
                         const fs::path& file) {
  // The size limit holds for a whole process, and an ordinary process cannot raise a lowered hard
  // limit again. Setting it in a child keeps the test program's own writes free of it.
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing the
    // child, so the operation can still clean up and report.
    rlimit rl{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &rl);
    // _exit skips the exit handlers and the flushing of stream buffers copied from the parent, so
    // test output is not printed twice.
    _exit(op(file, platform::WriteFileAtomic).ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which keeps a crash apart from the orderly failure
  // reported as 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FileWrapper, AWriteCutOffHalfwayLeavesTheOriginalIntactAndNoLeftovers) {
  realm_test::TempFolder tmp;
  const std::string payload = DatabaseBytes(tmp.path());
  // The folder listing below expects save.xjs alone.
  fs::remove(tmp.path() / "plain.db");
  const fs::path file = tmp.path() / "save.xjs";
  struct Case {
    std::string before;
    realm::WrapResult (*op)(const fs::path&, realm::ReplaceFileFn);
  } cases[] = {{payload, &realm::WrapFile}, {realm::WrapBytes(payload), &realm::UnwrapFile}};
  for (const auto& c : cases) {
    Write(file, c.before);
    // Half the payload is too small for either result: wrapping has to write the payload plus 20
    // bytes, unwrapping the payload itself. Both are therefore cut off while writing.
    EXPECT_EQ(RunWithFileSizeLimit(payload.size() / 2, c.op, file), 1);
    EXPECT_EQ(Read(file), c.before);
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(tmp.path())) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"save.xjs"});
  }
}

// Lists a folder's file names, to show nothing was written beside a database.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  // A directory iterator gives names in no fixed order, so they are sorted before being compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WrappedDatabase, ChangesInMemoryAndReplacesTheFileWrappedOnlyWhenAllWentWell) {
  realm_test::TempFolder tmp;
  const fs::path file = tmp.path() / "21.dat";
  {
    // The block closes the new database before WrapFile rewrites its file.
    auto db = platform::Database::Create(file);
    ASSERT_TRUE(db.ok());
    ASSERT_FALSE(db->CreateTable("T", {{"x", "INTEGER", int64_t{0}}}));
  }
  ASSERT_TRUE(realm::WrapFile(file).ok);

  auto added = realm::UpdateWrappedDatabase(file, [](platform::Database& db) -> platform::DbStatus {
    auto id = db.Insert("T", {{"x", int64_t{5}}});
    // An error returned from the callback makes the whole update fail; std::nullopt stands for
    // success and lets the file be replaced.
    if (!id) return id.error();
    return std::nullopt;
  });
  EXPECT_FALSE(added.has_value());
  const std::string after_add = Read(file);
  EXPECT_TRUE(IsWrapped(after_add));

  auto failed = realm::UpdateWrappedDatabase(file, [](platform::Database& db) -> platform::DbStatus {
    // The insert succeeds before the missing table ends the callback with an error, so there is a
    // real change in memory that must not reach the file.
    EXPECT_TRUE(db.Insert("T", {{"x", int64_t{6}}}).ok());
    return db.Select("Nope").error();
  });
  ASSERT_TRUE(failed.has_value());
  EXPECT_EQ(failed->kind, platform::DbErrorKind::MissingTable);
  EXPECT_EQ(Read(file), after_add) << "a failed change leaves the file byte for byte";

  size_t rows = 0;
  auto read = realm::ReadWrappedDatabase(file, [&](const platform::Database& db) -> platform::DbStatus {
    auto all = db.Select("T");
    if (!all) return all.error();
    rows = all->size();
    // A read is a read: the engine refuses changes.
    EXPECT_FALSE(const_cast<platform::Database&>(db).Insert("T", {{"x", int64_t{7}}}).ok());
    return std::nullopt;
  });
  EXPECT_FALSE(read.has_value());
  // The one row is the 5 from the first update. The 6 was dropped with the failed update, and the
  // 7 was refused.
  EXPECT_EQ(rows, 1u);
  EXPECT_EQ(Read(file), after_add);
  // Neither a journal nor a temporary file may remain beside the database.
  EXPECT_EQ(Names(tmp.path()), std::vector<std::string>{"21.dat"});
}

TEST(WrappedDatabase, AReadOnlyFolderStillReadsAndAChangeSaysWhyItFailed) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  realm_test::TempFolder tmp;
  const fs::path folder = tmp.path() / "ro";
  fs::create_directories(folder);
  const fs::path file = folder / "21.dat";
  Write(file, realm::WrapBytes(DatabaseBytes(tmp.path())));
  // Without the write permission no file can be created in the folder or renamed into it, while
  // existing files can still be opened and read. The database must be in place before this.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  auto read = realm::ReadWrappedDatabase(file, [](const platform::Database& db) -> platform::DbStatus {
    auto rows = db.Select("P");
    if (!rows) return rows.error();
    return std::nullopt;
  });
  auto change = realm::UpdateWrappedDatabase(file, [](platform::Database& db) -> platform::DbStatus {
    auto id = db.Insert("P", {{"x", int64_t{2}}});
    if (!id) return id.error();
    return std::nullopt;
  });
  // The permissions come back before any check: a failing ASSERT leaves the test at once, and the
  // temporary folder could then not be emptied.
  fs::permissions(folder, fs::perms::owner_all);
  // The message after << is evaluated only when the check fails, which is just when `read` holds
  // an error to take it from.
  EXPECT_FALSE(read.has_value()) << read->message;
  ASSERT_TRUE(change.has_value());
  EXPECT_NE(change->message.find("Permission denied"), std::string::npos) << change->message;
}

TEST(WrappedDatabase, AFileThatIsNoDatabaseIsReportedAndLeftAsItWas) {
  realm_test::TempFolder tmp;
  const fs::path garbage = tmp.path() / "garbage.dat";
  Write(garbage, std::string(300, 'g'));
  // The callback fails the test if it runs at all, so both calls below show that the error comes
  // before any work is done.
  auto never = [](platform::Database&) -> platform::DbStatus {
    ADD_FAILURE() << "no work on a file that does not open";
    return std::nullopt;
  };
  auto status = realm::UpdateWrappedDatabase(garbage, never);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->kind, platform::DbErrorKind::NotADatabase);
  EXPECT_EQ(Read(garbage), std::string(300, 'g'));

  auto missing = realm::UpdateWrappedDatabase(tmp.path() / "none.dat", never);
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->kind, platform::DbErrorKind::MissingFile);
  EXPECT_FALSE(fs::exists(tmp.path() / "none.dat"));
  EXPECT_EQ(Names(tmp.path()), std::vector<std::string>{"garbage.dat"});
}

}  // namespace
