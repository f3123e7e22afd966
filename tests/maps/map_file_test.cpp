/*
 * Feeds small sub-map files, built in memory, to ReadSubMapFile and checks both ways it gives
 * results. The header and the cells go to a sink while the file is read; the name, the script and
 * the error come back in the result. A file holds a name, a width and a height, then four layer
 * texts for each cell, then the script lines. Readable Chinese texts are converted to GBK first,
 * because the reader expects that encoding.
 */
#include "maps/map_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "map_writer.h"
#include "platform/text.h"

namespace realm {
namespace {

struct SeenCell {
  int x, y;
  CellFields layers;
};

// Keeps the cells in the order they arrive and joins the header into one string, so that one
// comparison covers name, width and height. Nothing is ever cleared, so each read needs a new
// Recorder.
class Recorder final : public SubMapCellSink {
 public:
  void Header(const std::string& name, int width, int height) override {
    header = name + "/" + std::to_string(width) + "/" + std::to_string(height);
  }
  void Cell(int x, int y, const CellFields& layers) override { cells.push_back({x, y, layers}); }
  std::string header;
  std::vector<SeenCell> cells;
};

std::string Gbk(std::string_view utf8) { return platform::Utf8ToGbk(utf8); }

TEST(MapFile, CellsComeColumnByColumn) {
  // W = 3, H = 2: layer 1 of each cell names the cell.
  std::string file = "\"town\",3,2\r\n";
  // The row runs fastest. The text is x * 10 + y, so 21 is the third cell in the file and has to
  // arrive as column 2, row 1.
  for (const char* c : {"11", "12", "21", "22", "31", "32"}) file += std::string(c) + ",,,\r\n";
  Recorder rec;
  const SubMapFileResult r = ReadSubMapFile(file, rec);
  ASSERT_EQ(r.error, MapFileError::None);
  EXPECT_EQ(rec.header, "town/3/2");
  const int expected[6][2] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}};
  ASSERT_EQ(rec.cells.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(rec.cells[i].x, expected[i][0]);
    EXPECT_EQ(rec.cells[i].y, expected[i][1]);
    EXPECT_EQ(rec.cells[i].layers[0], std::to_string(expected[i][0] * 10 + expected[i][1]));
  }
}

TEST(MapFile, TextsAreGbkAndScriptLinesJoinWithCrLf) {
  std::string file = Gbk("\"新手村\",1,1\r\n\"5\",\"10023\",\"N老人1001\",\"\"\r\n");
  // What follows the last cell is script. The quotes are removed, the comma inside them stays, and
  // each line ends with CR LF, the last one included.
  file += Gbk("\"#IF LEVEL > 5\"\r\n\"欢迎, 勇士\"\r\n");
  Recorder rec;
  const SubMapFileResult r = ReadSubMapFile(file, rec);
  ASSERT_EQ(r.error, MapFileError::None);
  EXPECT_EQ(r.name, "新手村");
  ASSERT_EQ(rec.cells.size(), 1u);
  EXPECT_EQ(rec.cells[0].layers[2], "N老人1001");
  EXPECT_EQ(r.script, "#IF LEVEL > 5\r\n欢迎, 勇士\r\n");
  EXPECT_EQ(r.script_lines, 2);
  EXPECT_FALSE(r.script_cut);
}

TEST(MapFile, ScriptStopsAfter999Lines) {
  std::string file = "n,1,1\r\n,,,\r\n";
  for (int i = 1; i <= 1001; ++i) file += "L" + std::to_string(i) + "\r\n";
  Recorder rec;
  const SubMapFileResult r = ReadSubMapFile(file, rec);
  ASSERT_EQ(r.error, MapFileError::None);
  EXPECT_EQ(r.script_lines, 999);
  EXPECT_TRUE(r.script_cut);
  EXPECT_TRUE(r.script.ends_with("L999\r\n"));
  EXPECT_EQ(r.script.find("L1000"), std::string::npos);
}

TEST(MapFile, BadHeadersAndShortFilesAreErrors) {
  struct Case {
    const char* bytes;
    MapFileError error;
    size_t cells;  // handed to the sink before the error
  };
  // 200 is the largest size allowed: 200 by 200 passes the header and fails only for want of
  // cells, while 201 is a bad size. A cell reaches the sink only once its four layers are read, so
  // 1,2,3,4 followed by 5,6 hands over one cell before the error.
  const Case cases[] = {
      {"", MapFileError::Truncated, 0},
      {"name", MapFileError::Truncated, 0},
      {"name,3", MapFileError::Truncated, 0},
      {"name,0,5", MapFileError::BadSize, 0},
      {"name,5,0", MapFileError::BadSize, 0},
      {"name,201,1", MapFileError::BadSize, 0},
      {"name,1,201", MapFileError::BadSize, 0},
      {"name,-3,2", MapFileError::BadSize, 0},
      {"name,abc,2", MapFileError::BadSize, 0},
      {"name,99999999999999999999,2", MapFileError::BadSize, 0},
      {"name,1,2\r\n1,2,3,4\r\n5,6", MapFileError::Truncated, 1},
      {"name,2,1\r\n1,2,3", MapFileError::Truncated, 0},
      {"name,200,200", MapFileError::Truncated, 0},
      {"name,1.4,1\r\n,,,\"\"", MapFileError::None, 1},  // whole numbers are rounded
      {"name,1,1\r\n,,,", MapFileError::Truncated, 0},   // a closing comma adds no field
  };
  for (const Case& c : cases) {
    Recorder rec;
    const SubMapFileResult r = ReadSubMapFile(c.bytes, rec);
    EXPECT_EQ(r.error, c.error) << c.bytes;
    EXPECT_EQ(rec.cells.size(), c.cells) << c.bytes;
  }
}

// Converting per field and converting the whole file read the same texts, broken GBK bytes
// included (a lead byte before a delimiter, at the end of a quoted field, at the very end).
TEST(MapFile, BothWaysOfConvertingReadAlike) {
  const std::string cases[] = {
      Gbk("\"村\",1,2\r\n\"1\",\"\",\"N老人1001\",\"\"\r\n2,,M鹿,\"\"\r\n\"欢迎\"\r\n"),
      "n,1,1\r\n\x81,\"\x82\",\xc0 ,\"\xff\"\r\n\x81\r\n\x81",
      "n,1,1\r\n\xc0\xcf\xc8,\"a\xc0\",  \xc0\xcf  ,x\r\n\"\xc0\xcf",
  };
  for (const std::string& bytes : cases) {
    Recorder whole, per_field;
    const SubMapFileResult a = ReadSubMapFile(bytes, whole, GbkConversion::WholeFile);
    const SubMapFileResult b = ReadSubMapFile(bytes, per_field, GbkConversion::PerField);
    EXPECT_EQ(a.error, b.error);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.script, b.script);
    ASSERT_EQ(whole.cells.size(), per_field.cells.size());
    for (size_t i = 0; i < whole.cells.size(); ++i) EXPECT_EQ(whole.cells[i].layers, per_field.cells[i].layers);
  }
  Recorder rec;
  // The loop only shows that the two ways agree, and they could agree on a wrong text. The first
  // case is well formed, so it is also compared with known texts.
  ReadSubMapFile(cases[0], rec, GbkConversion::PerField);
  ASSERT_EQ(rec.cells.size(), 2u);
  EXPECT_EQ(rec.cells[0].layers[2], "N老人1001");
  EXPECT_EQ(rec.cells[1].layers[2], "M鹿");
}

// What the writer produces reads back to the same sub-map.
TEST(MapFile, WriterOutputReadsBack) {
  SubMapSource sub;
  sub.Name = "洞穴一层";
  sub.Width = 2;
  sub.Height = 3;
  // Set takes the column, the row and the layer, all counted from 1.
  sub.Set(1, 1, 1, "5");
  sub.Set(1, 3, 2, "20001");
  sub.Set(2, 2, 3, "M鹿");
  sub.Set(2, 3, 4, "010200300040");
  // The comma belongs to the text, so the writer has to quote it or the reader would see two
  // fields.
  sub.Set(2, 1, 3, "a,b");
  sub.ScriptLines = {"#MSG 你好", "第二行, 有逗号"};
  Recorder rec;
  const SubMapFileResult r = ReadSubMapFile(WriteSubMapFile(sub), rec);
  ASSERT_EQ(r.error, MapFileError::None);
  EXPECT_EQ(r.name, "洞穴一层");
  ASSERT_EQ(rec.cells.size(), 6u);
  for (const SeenCell& c : rec.cells) {
    // Cells are stored column by column, counted from 0, with 3 as the height. Column 2, row 1 is
    // therefore index 1 * 3 + 0 = 3, and layer k + 1 is at position k.
    const auto& want = sub.Cells[static_cast<size_t>(c.x - 1) * 3 + (c.y - 1)];
    for (int k = 0; k < 4; ++k) EXPECT_EQ(c.layers[k], want[k]) << c.x << "," << c.y;
  }
  EXPECT_EQ(r.script, "#MSG 你好\r\n第二行, 有逗号\r\n");
}

}  // namespace
}  // namespace realm
