/*
 * Writes layer texts, occupancy, blocking and monster templates into a MapGrid and reads them
 * back. A layer text is held as a number, a packed code or a pooled text, and the tests check that
 * the choice never changes what is read. Sub-maps, cells, layers and template slots are counted
 * from 1. Access outside their ranges is harmless and gives a fixed answer.
 */
#include "core/map_grid.h"

#include <gtest/gtest.h>

#include <string>

namespace realm {
namespace {

// Every text comes back exactly, whichever form it is stored in.
TEST(MapGrid, LayerTextsRoundTripExactly) {
  MapGrid m;
  const char* texts[] = {"",
                         "0",
                         "7",
                         "10023",
                         "00023",
                         "007",
                         "0-",
                         "-",
                         "M鹿",
                         "N老人1001",
                         "010100200030",
                         "123456789",
                         "1234567890",
                         "4294967295",
                         " 5",
                         "5 ",
                         "000000000000",
                         "999902000200",
                         "010202010001",
                         "010200300040 ",
                         "01020030004a",
                         "0102003000400",
                         "1073741823",
                         "999999999"};
  // Each text gets its own column in row 200, starting at 1, so the text at index i of the list is
  // in column i + 1. The column numbers in the checks below depend on this order.
  int x = 1;
  for (const char* t : texts) {
    for (int layer = 1; layer <= 4; ++layer) m.SetLayer(3, x, 200, layer, t);
    for (int layer = 1; layer <= 4; ++layer) EXPECT_EQ(m.LayerText(3, x, 200, layer), t) << t;
    ++x;
  }
  EXPECT_TRUE(m.Layer(3, 2, 200, 1).IsNumber());
  EXPECT_EQ(m.Layer(3, 4, 200, 2).Number(), 10023u);
  // 00023 has to stay a text, because as a number it would lose its leading zeros.
  EXPECT_TRUE(m.Layer(3, 5, 200, 2).IsText());
  EXPECT_TRUE(m.Layer(3, 11, 200, 4).IsCode());
  EXPECT_TRUE(m.Layer(3, 17, 200, 4).IsCode());
  EXPECT_TRUE(m.Layer(3, 18, 200, 4).IsCode());
  EXPECT_TRUE(m.Layer(3, 19, 200, 4).IsText());  // column 201 does not pack
}

TEST(MapGrid, RepeatedTextsShareOnePoolEntry) {
  MapGrid m;
  m.SetLayer(1, 1, 1, 3, "0-");
  m.SetLayer(2, 5, 9, 3, "0-");
  // Equal stored values in two different sub-maps show that the second text was not added again.
  EXPECT_EQ(m.Layer(1, 1, 1, 3), m.Layer(2, 5, 9, 3));
}

TEST(MapGrid, PrefixTestsWorkOnNumbersAndTexts) {
  MapGrid m;
  m.SetLayer(1, 1, 1, 3, "0");
  m.SetLayer(1, 1, 2, 3, "0-");
  m.SetLayer(1, 1, 3, 3, "N老人1001");
  // The 0 is stored as a number, yet the prefix test has to treat it like the text it came from.
  EXPECT_TRUE(m.LayerStartsWith(1, 1, 1, 3, "0"));
  EXPECT_TRUE(m.LayerStartsWith(1, 1, 2, 3, "0"));
  EXPECT_FALSE(m.LayerStartsWith(1, 1, 2, 3, "N"));
  EXPECT_TRUE(m.LayerStartsWith(1, 1, 3, 3, "N"));
  EXPECT_FALSE(m.LayerStartsWith(1, 1, 4, 3, "N"));
}

// Outside the grid nothing is stored; reads are empty, zero or blocked.
TEST(MapGrid, OutsideTheGridIsBlockedAndEmpty) {
  MapGrid m;
  struct Cell {
    int x, y;
  };
  for (Cell c : {Cell{0, 1}, Cell{1, 0}, Cell{201, 1}, Cell{1, 201}, Cell{-5, -5}}) {
    // The values written differ from what an outside read gives: free against blocked, 3 and 4
    // against 0. A write that was kept by mistake would therefore show.
    m.SetLayer(1, c.x, c.y, 1, "5");
    m.SetOccupancy(c.x, c.y, OccupancyCode::Free());
    m.SetGroundItemGrid(c.x, c.y, 3);
    m.SetCorpseGrid(c.x, c.y, 4);
    m.SetBlocking(1, c.x, c.y, OccupancyCode::Free());
    EXPECT_EQ(m.LayerText(1, c.x, c.y, 1), "");
    EXPECT_TRUE(m.Occupancy(c.x, c.y).IsBlocked());
    EXPECT_TRUE(m.Blocking(1, c.x, c.y).IsBlocked());
    EXPECT_EQ(m.GroundItemGrid(c.x, c.y), 0);
    EXPECT_EQ(m.CorpseGrid(c.x, c.y), 0);
  }
  // Sub-map 31 and layers 0 and 5 lie just past the ends of their ranges.
  m.SetLayer(31, 1, 1, 1, "5");
  m.SetLayer(-1, 1, 1, 1, "5");
  m.SetLayer(1, 1, 1, 0, "5");
  m.SetLayer(1, 1, 1, 5, "5");
  EXPECT_EQ(m.LayerText(31, 1, 1, 1), "");
  EXPECT_EQ(m.LayerText(1, 1, 1, 0), "");
  // A template slot outside the range, here 0 or 301, reads as a default MonsterSlot.
  EXPECT_EQ(m.Template(1, 301), MonsterSlot{});
  EXPECT_EQ(m.Template(1, 0), MonsterSlot{});
}

TEST(MapGrid, ClearMainMapForgetsEverything) {
  MapGrid m;
  m.SubMapCount = 2;
  m.SubMapName[1] = "town";
  m.SetLayer(1, 10, 10, 3, "0-");
  m.SetBlocking(1, 10, 10, OccupancyCode::Blocked());
  MonsterSlot t;
  t.Kind = 3;
  m.SetTemplate(1, 1, t);
  m.ClearMainMap();
  EXPECT_EQ(m.SubMapCount, 0);
  EXPECT_EQ(m.SubMapName[1], "");
  EXPECT_EQ(m.LayerText(1, 10, 10, 3), "");
  // A cleared cell inside the grid is free, unlike a cell outside it, which reads as blocked.
  EXPECT_TRUE(m.Blocking(1, 10, 10).IsFree());
  EXPECT_EQ(m.Template(1, 1), MonsterSlot{});
}

}  // namespace
}  // namespace realm
