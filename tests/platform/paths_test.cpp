/*
 * Checks how game paths, written with either slash and in free letter case, are matched to real
 * files, and how whole files are read and replaced. The fixture builds a small tree in a scratch
 * folder before each of its tests, so a test may add or overwrite files without touching the next
 * one. Two folders of that tree differ only in letter case, so the tests need a file system that
 * tells them apart. The last test stands outside the fixture and looks at the folder of the
 * running program.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Parents are made first because an ofstream creates no folders. The stream is a temporary, so the
// file is flushed and closed by the end of the statement, before a test reads it.
void Touch(const fs::path& p, const std::string& content = "x") {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << content;
}

class GamePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    // With an empty root the paths below would be relative and land in the current folder, so
    // set-up stops here.
    ASSERT_FALSE(tmp_.path().empty());
    root_ = tmp_.path();
    Touch(root_ / "Date/mon/1.zb");
    Touch(root_ / "Date/Mon/74.dat");  // second folder differing only in case
    Touch(root_ / "Sound/钱.wav");
    Touch(root_ / "map/0301.MAP");
    Touch(root_ / "Config.cfg");
  }
  platform_test::TempFolder tmp_;
  fs::path root_;
};

TEST_F(GamePaths, ComponentsMatchInAnyLetterCase) {
  struct Case {
    const char* game_path;
    fs::path want;  // relative to the root
  } cases[] = {
      {"\\date\\Mon\\1.zb", "Date/mon/1.zb"},  // "Mon" exists too, but only "mon" holds 1.zb
      {"\\DATE\\MON\\1.ZB", "Date/mon/1.zb"},
      {"date/mon/1.zb", "Date/mon/1.zb"},
      {"\\Date\\Mon\\74.dat", "Date/Mon/74.dat"},
      {"Sound\\钱.wav", "Sound/钱.wav"},
      {"\\map\\0301.map", "map/0301.MAP"},
      {"\\config.CFG", "Config.cfg"},
      {"\\\\map\\\\.\\0301.map", "map/0301.MAP"},
      {"\\Save\\新.xjs", "Save/新.xjs"},  // missing: kept as written
      {"\\DATE\\new\\Sub\\f.txt", "Date/new/Sub/f.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::ResolveGamePath(root_, c.game_path), root_ / c.want) << c.game_path;
  }
  // A lone backslash names no component. The root must come back without a trailing separator,
  // which path comparison would count as a difference.
  EXPECT_EQ(platform::ResolveGamePath(root_, "\\"), root_);
}

TEST_F(GamePaths, ParentComponentsAreRefused) {
  // "a/../b" would stay inside the root, yet it is refused as well: a ".." component is enough,
  // wherever it leads. The refusal is an empty path.
  for (const char* p : {"..\\x", "\\date\\..\\..\\etc\\passwd", "a/../b", ".."}) {
    EXPECT_TRUE(platform::ResolveGamePath(root_, p).empty()) << p;
  }
  // Names that merely contain dots are ordinary.
  EXPECT_EQ(platform::ResolveGamePath(root_, "\\a..b"), root_ / "a..b");
}

TEST_F(GamePaths, ReadWholeFileIsTotal) {
  std::string out = "stale";
  ASSERT_TRUE(platform::ReadWholeFile(root_ / "Config.cfg", out));
  EXPECT_EQ(out, "x");
  const std::string big(300000, 'q');
  Touch(root_ / "big.bin", big);
  ASSERT_TRUE(platform::ReadWholeFile(root_ / "big.bin", out));
  EXPECT_EQ(out, big);
  // The buffer still holds 300000 bytes here, so a failed read has to clear it as well as return
  // false.
  EXPECT_FALSE(platform::ReadWholeFile(root_ / "missing", out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(platform::ReadWholeFile(root_ / "Date", out));  // a folder
}

TEST_F(GamePaths, WriteFileAtomicReplacesWholeAndLeavesNoTemporary) {
  const fs::path target = root_ / "new/deeper/file.txt";
  ASSERT_TRUE(platform::WriteFileAtomic(target, "first"));
  // The explicit length of 7 keeps the zero byte and what follows it; a plain literal would end at
  // "sec".
  ASSERT_TRUE(platform::WriteFileAtomic(target, std::string("sec\0ond", 7)));
  std::string out;
  ASSERT_TRUE(platform::ReadWholeFile(target, out));
  EXPECT_EQ(out, std::string("sec\0ond", 7));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(target.parent_path())) {
    ++entries;
    EXPECT_EQ(e.path().filename(), "file.txt");
  }
  EXPECT_EQ(entries, 1);
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file-type bits; 0644 lets the owner write and everyone read.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(GamePaths, WriteFileAtomicKeepsTheOldFileWhenItCannotWrite) {
  // The target is a folder holding a file: the rename must fail and nothing may change.
  Touch(root_ / "busy/inner.txt");
  EXPECT_FALSE(platform::WriteFileAtomic(root_ / "busy", "data"));
  EXPECT_TRUE(fs::is_directory(root_ / "busy"));
  for (const auto& e : fs::directory_iterator(root_)) {
    // Searching from position 0 backwards tests the start of the name alone, so this looks for a
    // leftover whose name begins with ".busy".
    EXPECT_EQ(e.path().filename().string().rfind(".busy", 0), std::string::npos) << e.path();
  }
  // A parent that is a file cannot become a folder.
  EXPECT_FALSE(platform::WriteFileAtomic(root_ / "Config.cfg/sub.txt", "data"));
  std::string out;
  ASSERT_TRUE(platform::ReadWholeFile(root_ / "Config.cfg", out));
  EXPECT_EQ(out, "x");
}

TEST(ProgramFolder, IsTheFolderOfThisTestProgram) {
  const fs::path folder = platform::ExecutableFolder();
  EXPECT_TRUE(fs::is_directory(folder));
  // Ties the test to the name of the built program: renaming that target means changing this line.
  EXPECT_TRUE(fs::exists(folder / "test_platform"));
}

}  // namespace
