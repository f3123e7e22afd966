// Packs: every record reads back exactly the bytes written; offset files round-trip.
#include <gtest/gtest.h>

#include <string>

#include "pack_writer.h"

namespace worldgen {
namespace {

TEST(PackWriter, EveryRecordYieldsExactlyItsBytes) {
  PackBuilder pack;
  const std::string images[] = {"first image", "", std::string(70000, 'z'), "x", "last"};
  for (int r = 1; r <= 5; ++r) pack.Set(r, images[r - 1]);
  const std::string dat = pack.DatBytes();
  const std::string index = pack.IndexBytes();
  // Line r holds the start of record r and line r + 1 its end, so five records take six lines of
  // 11 bytes, 66 in all.
  ASSERT_EQ(index.size(), 6u * 11);  // one line more than images
  EXPECT_EQ(PackRecordCount(index), 5);
  for (int r = 1; r <= 5; ++r) {
    const auto span = ReadPackSpan(index, r);
    ASSERT_TRUE(span.has_value()) << r;
    // These two asserts must come before substr: a start past the data would throw, and an end
    // before the start would turn into a huge unsigned length.
    ASSERT_LE(span->start, span->end);
    ASSERT_LE(span->end, static_cast<long long>(dat.size()));
    EXPECT_EQ(dat.substr(span->start, span->end - span->start), images[r - 1]) << r;
  }
  EXPECT_FALSE(ReadPackSpan(index, 6).has_value());  // the last line has no successor
  EXPECT_FALSE(ReadPackSpan(index, 0).has_value());
}

TEST(PackWriter, RecordsSetOutOfOrderLeaveEmptyGaps) {
  PackBuilder pack;
  pack.Set(3, "three");
  pack.Set(1, "one");
  // Count is the highest record number set, 3 here, not the number of Set calls, which is two.
  EXPECT_EQ(pack.Count(), 3);
  const std::string index = pack.IndexBytes();
  const auto gap = ReadPackSpan(index, 2);
  ASSERT_TRUE(gap.has_value());
  // A skipped record still has a span, an empty one, unlike a number outside the index, which has
  // none.
  EXPECT_EQ(gap->start, gap->end);
  const auto three = ReadPackSpan(index, 3);
  ASSERT_TRUE(three.has_value());
  EXPECT_EQ(pack.DatBytes().substr(three->start, three->end - three->start), "three");
}

TEST(PackWriter, IndexLinesAreElevenBytes) {
  for (long long offset : {0LL, 7LL, 100LL, 123456789LL}) {
    const std::string line = FormatIndexLine(offset);
    // Nine characters come before the line break, and 123456789 fills them all.
    EXPECT_EQ(line.size(), 11u);
    EXPECT_EQ(line.substr(9), "\r\n");
  }
  // An index whose lines read 100 and 250 gives the 150 bytes from offset 100.
  const std::string index = FormatIndexLine(100) + FormatIndexLine(250);
  const auto span = ReadPackSpan(index, 1);
  ASSERT_TRUE(span.has_value());
  EXPECT_EQ(span->start, 100);
  EXPECT_EQ(span->end, 250);
}

TEST(OffsetFiles, RoundTripAndShortFilesAreReported) {
  const std::vector<Offset> offsets = {{-8, -44}, {0, 0}, {12, -3}};
  const std::string text = FormatOffsets(offsets);
  std::string error;
  const auto back = ParseOffsets(text, 3, &error);
  ASSERT_TRUE(back.has_value()) << error;
  for (size_t i = 0; i < offsets.size(); ++i) {
    EXPECT_EQ((*back)[i].x, offsets[i].x);
    EXPECT_EQ((*back)[i].y, offsets[i].y);
  }
  // The text holds three pairs, so asking for four fails and the error gives both counts.
  EXPECT_FALSE(ParseOffsets(text, 4, &error).has_value());
  EXPECT_NE(error.find("3 of 4"), std::string::npos);
  // Both lines asked for are present, but x is no number, so a matching line count is not enough.
  EXPECT_FALSE(ParseOffsets("1,2\r\nx,4\r\n", 2, &error).has_value());
}

}  // namespace
}  // namespace worldgen
