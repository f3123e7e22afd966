// Pack records and sprite offset files: the byte rules and every way they can be broken.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "render/packs.h"
#include "render/sprite_offsets.h"
#include "support/pack_fixtures.h"
#include "render_game.h"

namespace {

using realm::PackRecord;
using realm::ReadIndexRecord;
using realm::SpriteOffset;

// An index line the way the packs hold them: the number blank-padded to 9, then CR LF.
std::string Line(const std::string& n) { return n + std::string(9 - n.size(), ' ') + "\r\n"; }

TEST(PackIndex, RecordLinesReadStartAndEnd) {
  const std::string index = Line("0") + Line("100") + Line("250") + Line("400");
  struct Case {
    int record;
    std::optional<PackRecord> expected;
  };
  const Case cases[] = {
      {1, PackRecord{0, 100}},   {2, PackRecord{100, 250}},  // lines 100 and 250: the 150 bytes from offset 100
      {3, PackRecord{250, 400}}, {4, std::nullopt},          // the last line has no end after it
      {5, std::nullopt},                                     // beyond the index
      {0, std::nullopt},         {-3, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    EXPECT_EQ(ReadIndexRecord(index, c.record), c.expected);
  }
  EXPECT_EQ(ReadIndexRecord(index, 2)->Size(), 150u);
}

TEST(PackIndex, BrokenIndexesGiveNoRecord) {
  const struct {
    const char* name;
    std::string index;
  } cases[] = {
      {"empty", ""},
      {"not a number", Line("abc") + Line("250")},
      {"end before start", Line("250") + Line("100")},
      {"empty image", Line("100") + Line("100")},
      {"negative start", Line("-5") + Line("100")},
      {"huge image", Line("0") + Line("999999999")},
      {"one number only", Line("100")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadIndexRecord(c.index, 1), std::nullopt);
  }
}

TEST(PackFiles, RecordBytesComeFromTheDataFile) {
  rendertest::ScratchFolder folder;
  std::string data;
  for (int i = 0; i < 300; ++i) data += static_cast<char>(i % 251);
  ASSERT_TRUE(testsupport::WriteGameFile(folder.path(), "p.dat", data));
  ASSERT_TRUE(testsupport::WriteGameFile(folder.path(), "p.Mxx", Line("100") + Line("250") + Line("301")));
  const auto bytes = realm::ReadPackRecord(folder.path() / "p.Mxx", folder.path() / "p.dat", 1);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, data.substr(100, 150));
  // Record 2 would end at 301, one byte past the data: no image rather than a short one.
  EXPECT_EQ(realm::ReadPackRecord(folder.path() / "p.Mxx", folder.path() / "p.dat", 2), std::nullopt);
  EXPECT_EQ(realm::ReadPackRecord(folder.path() / "none.Mxx", folder.path() / "p.dat", 1), std::nullopt);
  EXPECT_EQ(realm::ReadPackRecord(folder.path() / "p.Mxx", folder.path() / "none.dat", 1), std::nullopt);
}

TEST(SpriteOffsets, PairsPerFrameAndWhatIsMissing) {
  const auto offsets = realm::ParseSpriteOffsets("1,-2\r\n\"3\",4\r\n2.5,-3.5\r\n7", 5);
  ASSERT_EQ(offsets.size(), 6u);
  EXPECT_EQ(offsets[1], (SpriteOffset{1, -2, true}));
  EXPECT_EQ(offsets[2], (SpriteOffset{3, 4, true}));
  EXPECT_EQ(offsets[3], (SpriteOffset{2, -4, true}));  // halves to even
  EXPECT_FALSE(offsets[4].present);                    // a lone x has no y
  EXPECT_FALSE(offsets[5].present);

  const auto bad = realm::ParseSpriteOffsets("1,2\r\nx,3\r\n4,5", 3);
  EXPECT_TRUE(bad[1].present);
  EXPECT_FALSE(bad[2].present);  // reading stops at the first bad pair
  EXPECT_FALSE(bad[3].present);

  const auto none = realm::ReadSpriteOffsets("/nonexistent/offsets.zb", 280);
  ASSERT_EQ(none.size(), 281u);
  for (const SpriteOffset& o : none) EXPECT_FALSE(o.present);
}

}  // namespace
