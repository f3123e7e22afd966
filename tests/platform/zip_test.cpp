/*
 * Checks the zip reader against archives that libzip writes on the spot. The fixture builds one
 * archive in a temporary folder ahead of a test, and the tests read it either through an opened
 * ZipArchive or by path through ReadZipMember and ExtractZipMember. Failure cases use missing
 * paths, junk files and cut or altered copies of that archive. They compare the ZipResult, the
 * output string and the file at the destination.
 */
#include "platform/zip.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <string>
#include <vector>

#include "platform/paths.h"
#include "temp_folder.h"
#include "support/program_runs.h"

namespace {

namespace fs = std::filesystem;
using platform::ZipResult;

struct Member {
  std::string name;
  std::string data;
  bool stored = false;  // no compression, so tests can damage the bytes in place
  // Null leaves the member unencrypted.
  const char* password = nullptr;
};

// Builds an archive with libzip; the names are written byte for byte.
bool BuildZip(const fs::path& path, const std::vector<Member>& members) {
  int error = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (za == nullptr) return false;
  for (const Member& m : members) {
    // The last argument, 0, tells libzip not to free the buffer. It does not copy it either: the
    // bytes are read during zip_close, so members must stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(za, m.data.data(), m.data.size(), 0);
    const zip_int64_t index = zip_file_add(za, m.name.c_str(), src, ZIP_FL_ENC_GUESS);
    // A successful zip_file_add takes ownership of the source. After a failure it still belongs to
    // the caller, hence the explicit free before the archive is discarded.
    if (index < 0) {
      zip_source_free(src);
      zip_discard(za);
      return false;
    }
    zip_set_file_compression(za, static_cast<zip_uint64_t>(index), m.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    // A libzip built without AES refuses here, and the false result lets the encryption test skip
    // itself.
    if (m.password != nullptr &&
        zip_file_set_encryption(za, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256, m.password) != 0) {
      zip_discard(za);
      return false;
    }
  }
  return zip_close(za) == 0;
}

using testsupport::ReadText;

class Zip : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmp_.path().empty());
    archive_ = tmp_.path() / "Vud.dll";
    // The text is 12 bytes of header plus 2000 rows of 11 bytes, 22012 in all. The size limit test
    // depends on this exact length.
    map_text_ = "\"town\",3,2\r\n";
    for (int i = 0; i < 2000; ++i) map_text_ += "1,10001,,\r\n";
    ASSERT_TRUE(BuildZip(archive_, {{"0301.map", map_text_},
                                    {"0302.MAP", "second"},
                                    {"Case.txt", "upper"},
                                    {"case.txt", "lower"},
                                    {"sub/0303.map", "in a folder"},
                                    {"\xD6\xD0\xCE\xC4.map", "gbk name"},  // "中文.map" in GBK
                                    {"stored.bin", "PLAIN-STORED-PAYLOAD-0123456789", true},
                                    {"empty.map", ""}}));
  }
  platform_test::TempFolder tmp_;
  fs::path archive_;
  std::string map_text_;
};

// One archive stays open for the whole table, so a failed lookup must not disturb the ones after
// it. The Chinese names are asked for as ordinary source text while the archive holds the GBK
// bytes D6 D0 CE C4, so a match needs a conversion between encodings.
TEST_F(Zip, ReadsMembersByNameExactThenIgnoringCase) {
  struct Case {
    const char* name;
    ZipResult result;
    std::string data;
  } cases[] = {
      {"0301.map", ZipResult::Ok, map_text_},
      {"0302.map", ZipResult::Ok, "second"},
      {"0302.Map", ZipResult::Ok, "second"},
      {"Case.txt", ZipResult::Ok, "upper"},  // exact match wins over the other case
      {"case.txt", ZipResult::Ok, "lower"},
      {"sub/0303.map", ZipResult::Ok, "in a folder"},
      {"SUB/0303.MAP", ZipResult::Ok, "in a folder"},
      {"中文.map", ZipResult::Ok, "gbk name"},
      {"中文.MAP", ZipResult::Ok, "gbk name"},
      {"empty.map", ZipResult::Ok, ""},
      {"0303.map", ZipResult::MemberMissing, ""},  // folders are part of the name
      {"0399.map", ZipResult::MemberMissing, ""},
      {"", ZipResult::MemberMissing, ""},
  };
  platform::ZipArchive za;
  ASSERT_EQ(za.Open(archive_), ZipResult::Ok);
  for (const auto& c : cases) {
    // The old content proves that Read clears the output when a member is missing or empty.
    std::string out = "stale";
    EXPECT_EQ(za.Read(c.name, out), c.result) << c.name;
    EXPECT_EQ(out, c.data) << c.name;
  }
  std::string out;
  // The 10 bytes are the 8 of "0301.map", a NUL and an x. A lookup that stopped at the NUL would
  // wrongly find the member.
  EXPECT_EQ(za.Read(std::string("0301.map\0x", 10), out), ZipResult::MemberMissing);
}

TEST_F(Zip, ExtractReplacesTheFileWhole) {
  const fs::path dest = tmp_.path() / "map" / "0301.map";
  ASSERT_TRUE(platform::WriteFileAtomic(dest, "an older, longer file that must vanish entirely"));
  EXPECT_EQ(platform::ExtractZipMember(archive_, "0301.MAP", dest), ZipResult::Ok);
  EXPECT_EQ(ReadText(dest), map_text_);
  // The empty member replaces 22012 bytes, so a write that failed to shorten the file would leave
  // old text behind.
  EXPECT_EQ(platform::ExtractZipMember(archive_, "empty.map", dest), ZipResult::Ok);
  EXPECT_EQ(ReadText(dest), "");
}

TEST_F(Zip, FailuresAreReportedAndLeaveTheDestinationAlone) {
  const fs::path dest = tmp_.path() / "keep.map";
  ASSERT_TRUE(platform::WriteFileAtomic(dest, "old"));

  const fs::path garbage = tmp_.path() / "garbage.dll";
  ASSERT_TRUE(platform::WriteFileAtomic(garbage, std::string(5000, 'x')));
  const fs::path empty = tmp_.path() / "empty.dll";
  ASSERT_TRUE(platform::WriteFileAtomic(empty, ""));
  const std::string whole = ReadText(archive_);
  const fs::path truncated = tmp_.path() / "truncated.dll";
  // A zip keeps its end-of-central-directory record at the tail, so the first half has lost it.
  ASSERT_TRUE(platform::WriteFileAtomic(truncated, whole.substr(0, whole.size() / 2)));
  std::string damaged = whole;
  const size_t at = damaged.find("PLAIN-STORED-PAYLOAD");
  ASSERT_NE(at, std::string::npos);
  // Turns the "I" of PLAIN into "i" (0x49 to 0x69). The length is unchanged, so just the checksum
  // can reveal the damage.
  damaged[at + 3] ^= 0x20;
  const fs::path bad_crc = tmp_.path() / "badcrc.dll";
  ASSERT_TRUE(platform::WriteFileAtomic(bad_crc, damaged));

  struct Case {
    const char* what;
    fs::path archive;
    const char* member;
    fs::path dest;
    ZipResult result;
  } cases[] = {
      {"missing archive", tmp_.path() / "nope.dll", "0301.map", dest, ZipResult::ArchiveMissing},
      {"archive is a folder", tmp_.path(), "0301.map", dest, ZipResult::ArchiveMissing},
      {"not a zip", garbage, "0301.map", dest, ZipResult::ArchiveCorrupt},
      {"empty file", empty, "0301.map", dest, ZipResult::ArchiveCorrupt},
      {"cut in half", truncated, "0301.map", dest, ZipResult::ArchiveCorrupt},
      {"missing member", archive_, "0999.map", dest, ZipResult::MemberMissing},
      {"checksum mismatch", bad_crc, "stored.bin", dest, ZipResult::MemberCorrupt},
      {"destination is a folder", archive_, "0301.map", tmp_.path(), ZipResult::WriteFailed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ExtractZipMember(c.archive, c.member, c.dest), c.result) << c.what;
    EXPECT_EQ(ReadText(dest), "old") << c.what;
    std::string out = "stale";
    // With a folder as destination the member itself is readable and only the write fails, so a
    // plain read would not give the same result.
    if (c.result != ZipResult::WriteFailed) {
      EXPECT_EQ(platform::ReadZipMember(c.archive, c.member, out), c.result) << c.what;
      EXPECT_EQ(out, "") << c.what;
    }
    EXPECT_STRNE(platform::ZipResultText(c.result), "unknown");
  }
}

TEST_F(Zip, MembersPastTheLimitAreRefused) {
  std::string out;
  // The limit is inclusive: 22011 refuses the member and 22012 accepts it.
  EXPECT_EQ(platform::ReadZipMember(archive_, "0301.map", out, map_text_.size() - 1), ZipResult::MemberTooLarge);
  EXPECT_EQ(out, "");
  EXPECT_EQ(platform::ReadZipMember(archive_, "0301.map", out, map_text_.size()), ZipResult::Ok);
  EXPECT_EQ(out, map_text_);
}

TEST_F(Zip, EncryptedMembersAreUnsupported) {
  const fs::path locked = tmp_.path() / "locked.dll";
  // The false keeps the member compressed; "pw" fills the password field.
  if (!BuildZip(locked, {{"0301.map", "secret", false, "pw"}})) {
    GTEST_SKIP() << "this libzip cannot write encrypted members";
  }
  std::string out;
  EXPECT_EQ(platform::ReadZipMember(locked, "0301.map", out), ZipResult::Unsupported);
}

// An archive that was never opened answers like one whose file does not exist.
TEST(ZipArchive, ReadWithoutOpenIsAnError) {
  platform::ZipArchive za;
  std::string out;
  EXPECT_FALSE(za.IsOpen());
  EXPECT_EQ(za.Read("x", out), ZipResult::ArchiveMissing);
}

}  // namespace
