/*
 * Runs the vramtool settings window against headless services and checks what it shows and what it
 * leaves on disk. Opening the window reads a one-field setting file and marks the matching option,
 * a click on an option changes only the window, and Command1 writes the file and ends the window.
 * Tests put bytes in a temporary folder first and open the window after, since the stored choice
 * is looked up when it opens. Input goes either straight to named controls or as queued window
 * events that the tool's own loop consumes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/window_headless.h"
#include "vramtool/vram_window.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A program folder in a fresh temporary directory, the tool's window on headless services.
class VramTool : public testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the folder name, so two tests of this fixture don't meet
    // in one folder.
    folder = fs::temp_directory_path() /
             ("realm_vramtool_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left; a stale setting file would change the option
    // selected on opening.
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  void WriteSetting(const std::string& bytes, const std::string& name = "DisplayMemory.cfg") {
    // Binary mode keeps "\r\n" as the two bytes given on every platform. The unnamed stream closes
    // at the end of the statement, so the file is complete before a window reads it.
    std::ofstream(folder / name, std::ios::binary) << bytes;
  }
  std::string Setting(const std::string& name = "DisplayMemory.cfg") {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(folder / name, bytes));
    return bytes;
  }
  vramtool::VramWindow& Open() {
    tool = std::make_unique<vramtool::VramWindow>(ui, folder);
    return *tool;
  }

  fs::path folder;
  HeadlessWindow window;
  NullGfx gfx{vramtool::kWindowWidth, vramtool::kWindowHeight};
  ManualClock clock;
  // Built from the three services above, so it must be declared after them. The tool comes last
  // and is therefore destroyed first, while its Ui still exists.
  Ui ui{window, gfx, clock};
  std::unique_ptr<vramtool::VramWindow> tool;
};

TEST_F(VramTool, StoredChoiceSelectsItsOption) {
  // The whole field has to match: "12" selects neither option although it begins with 1. The last
  // case states its length because a plain literal would end at its zero byte.
  struct Case {
    std::string file;
    bool o1, o2;
  } cases[] = {
      {"\"1\"\r\n", true, false},
      {"\"2\"\r\n", false, true},
      {"2", false, true},                // unquoted, no line end
      {"\"1\",\"2\"\r\n", true, false},  // only the first field counts
      {"\"\"\r\n", false, false},
      {"3\r\n", false, false},
      {"\"12\"\r\n", false, false},
      {std::string("\xff\xfe\x00\x01", 4), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Each case has its own window and Ui, so O1 and O2 can't be found in, or keep a mark from,
    // the case before.
    HeadlessWindow w;
    NullGfx g;
    Ui u(w, g, clock);
    WriteSetting(c.file);
    vramtool::VramWindow tool_window(u, folder);
    EXPECT_EQ(u.Get("O1").Checked(), c.o1);
    EXPECT_EQ(u.Get("O2").Checked(), c.o2);
    EXPECT_FALSE(tool_window.Finished());
  }
}

TEST_F(VramTool, StoredLowThenOkWithHighWritesQuotedOneAndEnds) {
  WriteSetting("\"2\"\r\n");
  vramtool::VramWindow& w = Open();
  ASSERT_TRUE(ui.Get("O2").Checked());
  ASSERT_TRUE(ui.Click("O1"));
  // The two options exclude each other: marking O1 has to clear the stored O2.
  EXPECT_FALSE(ui.Get("O2").Checked());
  EXPECT_EQ(Setting(), "\"2\"\r\n") << "choosing alone writes nothing";
  ASSERT_TRUE(ui.Click("Command1"));
  EXPECT_EQ(Setting(), "\"1\"\r\n");
  EXPECT_TRUE(w.Finished());
  EXPECT_TRUE(w.Saved());
}

TEST_F(VramTool, OkWithNeitherOptionWritesAnEmptyQuotedField) {
  vramtool::VramWindow& w = Open();  // no file at all
  EXPECT_FALSE(fs::exists(folder / "DisplayMemory.cfg")) << "opening creates nothing";
  ASSERT_TRUE(ui.Click("Command1"));
  EXPECT_EQ(Setting(), "\"\"\r\n");
  EXPECT_TRUE(w.Finished());
}

TEST_F(VramTool, ClosingTheWindowLeavesTheFileAlone) {
  WriteSetting("\"2\"\r\n");
  vramtool::VramWindow& w = Open();
  ui.Click("O1");
  window.PushClose();
  vramtool::RunVramWindow(ui, w);
  // Finished without Saved tells a closed window from a confirmed one; OK sets both.
  EXPECT_TRUE(w.Finished());
  EXPECT_FALSE(w.Saved());
  EXPECT_EQ(Setting(), "\"2\"\r\n");
}

TEST_F(VramTool, EnterPressesOkThroughTheRealLoop) {
  vramtool::VramWindow& w = Open();
  const Rect o2 = ui.Get("O2").ScreenRect();
  // With O2 at (16, 48) and 297 by 17 in size, this clicks (21, 56), inside the option. Both
  // events are queued before the loop starts, and the save made by Enter is what ends it.
  window.PushClick(o2.left + 5, o2.top + 8);
  window.PushKeyPress(Key::Enter);
  vramtool::RunVramWindow(ui, w);
  EXPECT_TRUE(w.Saved());
  EXPECT_EQ(Setting(), "\"2\"\r\n");
}

TEST_F(VramTool, FileNameIsMatchedWithoutRegardToCase) {
  WriteSetting("\"2\"\r\n", "DISPLAYMEMORY.CFG");
  Open();
  EXPECT_TRUE(ui.Get("O2").Checked());
  ui.Click("O1");
  ui.Click("Command1");
  EXPECT_EQ(Setting("DISPLAYMEMORY.CFG"), "\"1\"\r\n") << "the existing file is rewritten, not a second one";
  // One entry in the folder proves that no second file in the usual spelling was made beside the
  // old one.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(VramTool, UnwritableSettingKeepsTheWindowOpenWithAMessage) {
  // A directory of that name can be neither read nor written as a file, whatever rights the test
  // runs with.
  fs::create_directories(folder / "DisplayMemory.cfg");  // a folder where the file should be
  // Answers the message box at once, as no user is there to do it.
  ui.SetResponder([](const ModalRequest&) { return ModalAnswer{MsgResult::Ok, ""}; });
  vramtool::VramWindow& w = Open();
  EXPECT_FALSE(ui.Get("O1").Checked());
  EXPECT_FALSE(ui.Get("O2").Checked());
  ui.Click("O1");
  ui.Click("Command1");
  EXPECT_FALSE(w.Finished());
  ASSERT_EQ(ui.ModalHistory().size(), 1u);
  EXPECT_NE(ui.ModalHistory()[0].request.text.find("DisplayMemory.cfg"), std::string::npos);
}

TEST_F(VramTool, WindowHasTheFixedCaptionsAndLayout) {
  Open();
  struct Case {
    const char* name;
    const char* text;
    Rect rect;  // in window pixels
  } cases[] = {
      {"Frame1", "vramtool", RectXYWH(8, 8, 321, 65)},
      {"O1", "高 （此项适合显卡显存为 128M 或以上的玩家 ）", RectXYWH(16, 32, 297, 17)},
      {"O2", "低 （此项适合显卡显存低于 64M 的玩家 ）", RectXYWH(16, 48, 297, 17)},
      {"Command1", "确定", RectXYWH(232, 184, 97, 17)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ui.Get(c.name).text, c.text);
    EXPECT_EQ(ui.Get(c.name).ScreenRect(), c.rect);
  }
  // Searching backwards from position 0 can match only at the start, so this is a test for the
  // prefix.
  EXPECT_EQ(ui.Get("Label1").text.rfind("\u3000\u3000注意，", 0), 0u);
  EXPECT_EQ(ui.Get("Label2").fore_colour, (Color{255, 0, 0}));
  EXPECT_EQ(window.Caption(), "realmgame - vramtool");
  // Everything of both notes fits in its label at the game font's line height.
  ui.Render();
  for (const char* label : {"Label1", "Label2"}) {
    SCOPED_TRACE(label);
    const Rect r = ui.Get(label).ScreenRect();
    int drawn_chars = 0;
    for (const GfxCall& call : gfx.Calls()) {
      // Counts a line only if its full height lies inside the label. One that starts inside but
      // runs past the bottom is left out, and the total then falls short of the label's text.
      if (call.op != GfxOp::Text || call.y < r.top || call.y + gfx.LineHeight() > r.bottom) continue;
      if (call.x < r.left || call.x >= r.right) continue;
      drawn_chars += CharCount(call.text);
    }
    EXPECT_EQ(drawn_chars, CharCount(ui.Get(label).text));
  }
}

}  // namespace
