// The eight option boxes on the system panel: captions, clicks, the minimap box.
#include <gtest/gtest.h>

#include "flow/main_window.h"
#include "platform/paths.h"
#include "flow/menu_start.h"
#include "saves/options_file.h"
#include "saves/options_panel.h"
#include "support/headless_game.h"

namespace {

using realm::OptionBox;

class OptionBoxesTest : public ::testing::Test {
 protected:
  OptionBoxesTest() {
    testsupport::WriteTestWave(h.folder.path() / "Sound" / "按键1.wav");
    // The game's own windows, with the system panel open over the game screen.
    realm::CreateMainWindow(h.game);
    realm::BuildGamePanels(h.game);
    h.ui->Get("MainMeun").visible = false;
    h.ui->Get("Psys1").visible = true;
    // Fetched only after the panels are built, hence a pointer and not a reference member. The
    // control belongs to the user interface, not to the fixture.
    minimap = &h.ui->Get("Pminimap");
  }
  platform::Control& Box(OptionBox b) { return h.ui->Get(realm::OptionBoxName(b)); }
  std::string Config() {
    std::string s;
    platform::ReadWholeFile(h.folder.path() / "Config.cfg", s);
    return s;
  }
  // Counts all sounds played since the fixture was made, so the expected numbers within a test add
  // up and do not restart after each click.
  size_t Clicks() const { return h.audio->WavsPlayed().size(); }
  testsupport::HeadlessGame h;
  platform::Control* minimap = nullptr;
};

TEST_F(OptionBoxesTest, TheBoxesCarryTheirNamesAndCaptionsAndStartAsDesigned) {
  struct Case {
    OptionBox box;
    const char* name;
    const char* caption;
    bool ticked;
  };
  const Case cases[] = {
      {OptionBox::GameMusic, "LGameMusic", "游戏音效", true},
      {OptionBox::FullHp, "LFullHP", "全屏显示怪物体力", false},
      {OptionBox::FullItem, "LFullItem", "全屏显示道具名称", false},
      {OptionBox::AutoItem, "LAutoItem", "自动拣取脚下道具", false},
      {OptionBox::ActNumber, "LActNumber", "伤害数值显示", true},
      {OptionBox::MgcLock, "LMgcLock", "魔法锁定", false},
      {OptionBox::ListMinMap, "LlistMinMap", "小地图显示", false},
      {OptionBox::ShowId, "LshowID", "角色ID显示", false},
  };
  for (const Case& c : cases) {
    // Find gives null for an unknown name, so the check must stop the test before the box is used.
    platform::Control* box = h.ui->Find(c.name);
    ASSERT_NE(box, nullptr) << c.name;
    EXPECT_EQ(box->Kind(), platform::ControlKind::CheckBox);
    EXPECT_EQ(box->text, c.caption);
    EXPECT_EQ(box->Checked(), c.ticked) << c.name;
  }
}

TEST_F(OptionBoxesTest, ClickingABoxSetsItsFlagSoundsWhenSoundIsOnAndWritesTheFile) {
  // This read is needed even without a file: until it runs the option flags are all off, sound
  // included, although the boxes already show their designed ticks.
  realm::ReadOptions(h.game);  // no file: designed values, sound on
  ASSERT_TRUE(h.ui->Click("LAutoItem"));
  EXPECT_TRUE(h.game.options.AutoPickUp);
  EXPECT_TRUE(Box(OptionBox::AutoItem).Checked());
  EXPECT_EQ(Clicks(), 1u);
  // AutoItem is the fourth value; the ninth belongs to no box.
  EXPECT_EQ(Config(), "1,0,0,1,1,0,0,0,0\r\n");

  // The flag changes before the click is decided on, so clearing this box is already silent and
  // ticking it already sounds.
  ASSERT_TRUE(h.ui->Click("LGameMusic"));  // clearing the sound box is silent
  EXPECT_FALSE(h.game.options.SoundOn);
  EXPECT_EQ(Clicks(), 1u);
  ASSERT_TRUE(h.ui->Click("LshowID"));  // so is every box with sound off
  EXPECT_TRUE(h.game.options.ShowHeroName);
  EXPECT_EQ(Clicks(), 1u);
  ASSERT_TRUE(h.ui->Click("LGameMusic"));  // ticking it plays the click
  EXPECT_TRUE(h.game.options.SoundOn);
  EXPECT_EQ(Clicks(), 2u);
  EXPECT_EQ(Config(), "1,0,0,1,1,0,0,1,0\r\n");
}

TEST_F(OptionBoxesTest, AGreyBoxCountsAsOnAndAClickClearsIt) {
  // The 2 in second place is the grey state of FullHp, and the 3 at the end is the value kept for
  // no box.
  testsupport::WriteTestFile(h.folder.path() / "Config.cfg", "1,2,0,0,1,0,0,0,3\r\n");
  realm::ReadOptions(h.game);
  EXPECT_TRUE(h.game.options.ShowAllMonsterHp);
  EXPECT_TRUE(Box(OptionBox::FullHp).Checked());
  ASSERT_TRUE(h.ui->Click("LFullHP"));
  EXPECT_FALSE(h.game.options.ShowAllMonsterHp);
  // A click takes the grey box from 2 to 0, not to 1, and the 3 at the end is carried through the
  // rewrite.
  EXPECT_EQ(Config(), "1,0,0,0,1,0,0,0,3\r\n");
}

TEST_F(OptionBoxesTest, TheMinimapBoxMovesWithItsOption) {
  testsupport::WriteTestFile(h.folder.path() / "Config.cfg", "0,0,0,0,0,0,0,0,0\r\n");
  realm::ReadOptions(h.game);
  EXPECT_EQ(minimap->left, 699);  // nine zeros: out of view
  EXPECT_EQ(minimap->top, -77);
  ASSERT_TRUE(h.ui->Click("LlistMinMap"));
  EXPECT_TRUE(h.game.options.ShowMinimap);
  // Shown, the map sits 85 further left and 85 lower than when hidden: 699 - 85 = 614 and -77 + 85
  // = 8.
  EXPECT_EQ(minimap->left, 614);
  EXPECT_EQ(minimap->top, 8);
  ASSERT_TRUE(h.ui->Click("LlistMinMap"));
  EXPECT_EQ(minimap->left, 699);

  // The seventh value is the minimap's. The map is hidden at this point, so reading the file must
  // move it without any click.
  testsupport::WriteTestFile(h.folder.path() / "Config.cfg", "1,0,0,0,1,0,1,0,0\r\n");
  realm::ReadOptions(h.game);
  EXPECT_EQ(minimap->left, 614);
  EXPECT_TRUE(Box(OptionBox::ListMinMap).Checked());
}

}  // namespace
