// The character panel on the side panel, driven through the toolkit.
#include <gtest/gtest.h>

#include "support/headless_game.h"
#include "items/character_classes.h"
#include "items/character_panel.h"
#include "platform/ui.h"

namespace {

using platform::Control;
using platform::ControlKind;

struct PanelFixture : testsupport::HeadlessGame {
  // Both pointers refer to controls the toolkit creates, and the tests reach the form and the side
  // panel through them.
  Control* form = nullptr;
  Control* psys2 = nullptr;
  PanelFixture() {
    platform::Ui& u = *ui;
    form = &u.AddForm("Form1", "", 39, 76, 722, 448);
    form->visible = true;
    psys2 = &u.Add(*form, ControlKind::Panel, "Psys2", 482, 0, 240, 448);
    // The hero gets his class values and his clothes before the panel is built. The first test
    // never calls RefreshCharacterPanel, so building alone has to fill the labels from this
    // record.
    realm::ApplyClassStartingValues(game.hero, "战士");
    // The name matters as much as the weight, because a slot without a name counts as empty and
    // its weight is left out of the sum.
    game.hero.Items[5].Name = "布衣";
    game.hero.Items[5].Weight = 3;
    realm::BuildCharacterPanel(game, *psys2);
    u.Get("Psx").visible = true;
  }
  std::string Text(std::string_view name) { return ui->Get(name).text; }
};

TEST(CharacterPanel, ShowsANewWarrior) {
  PanelFixture f;
  EXPECT_EQ(f.Text("Llevel"), "1");
  EXPECT_EQ(f.Text("Lex"), "10%");
  EXPECT_EQ(f.Text("Lspot"), "1");
  EXPECT_EQ(f.Text("LspPoint"), "1");
  EXPECT_EQ(f.Text("Lmoney"), "50");
  EXPECT_EQ(f.Text("Ldc"), "1-3");
  EXPECT_EQ(f.Text("Lmc"), "0-1");
  EXPECT_EQ(f.Text("Ldf"), "1-2");
  EXPECT_EQ(f.Text("Lmf"), "0-1");
  EXPECT_EQ(f.Text("Lhp"), "30");
  EXPECT_EQ(f.Text("Lmp"), "30");
  EXPECT_EQ(f.Text("Lnb"), "低");
  EXPECT_EQ(f.Text("Lacc"), "很低");
  // The clothes put on by the fixture weigh 3, and 35 is the limit a new warrior starts with.
  EXPECT_EQ(f.Text("Lfz"), "3/35");
  // The panel sits inside the side panel and fits it.
  const Control& psx = f.ui->Get("Psx");
  EXPECT_EQ(psx.Parent(), f.psys2);
  EXPECT_LE(psx.width, f.psys2->width);
  // Left plus width is the right edge inside the panel, so a label reaching past Psx is reported
  // by its name.
  for (const Control* c : psx.Children()) EXPECT_LE(c->left + c->width, psx.width) << c->Name();
}

TEST(CharacterPanel, GradesAndNegativeValuesLeaveTheLabel) {
  PanelFixture f;
  f.game.hero.Acc = 12;
  f.game.hero.Nb = 4;
  realm::RefreshCharacterPanel(f.game);
  EXPECT_EQ(f.Text("Lacc"), "很好");
  EXPECT_EQ(f.Text("Lnb"), "中");
  // A negative value has no grade, so the refresh writes no text and the labels keep what 12 and 4
  // gave them.
  f.game.hero.Acc = -1;
  f.game.hero.Nb = -2;
  realm::RefreshCharacterPanel(f.game);
  EXPECT_EQ(f.Text("Lacc"), "很好");
  EXPECT_EQ(f.Text("Lnb"), "中");
}

TEST(CharacterPanel, PlusLabelsSpendLevelPoints) {
  PanelFixture f;
  // The click spends the only point: DfMax goes from 2 to 3, hit points from 30 to 35 and the
  // weight limit from 35 to 38. No refresh is called here, so the click has to update the labels
  // itself.
  ASSERT_TRUE(f.ui->Click("LDfAdd"));
  EXPECT_EQ(f.game.hero.LevelPoint, 0);
  EXPECT_EQ(f.game.hero.DfMax, 3);
  EXPECT_EQ(f.Text("Ldf"), "1-3");
  EXPECT_EQ(f.Text("Lhp"), "35");
  EXPECT_EQ(f.Text("Lfz"), "3/38");
  EXPECT_EQ(f.Text("Lspot"), "0");
  ASSERT_TRUE(f.ui->Click("LDcAdd"));  // no point left: nothing changes
  EXPECT_EQ(f.game.hero.DcMax, 3);
  EXPECT_EQ(f.Text("Ldc"), "1-3");
  f.game.hero.LevelPoint = 3;
  ASSERT_TRUE(f.ui->Click("LMcAdd"));
  ASSERT_TRUE(f.ui->Click("LMfAdd"));
  EXPECT_EQ(f.Text("Lmc"), "0-2");
  EXPECT_EQ(f.Text("Lmf"), "0-2");
  EXPECT_EQ(f.Text("Lmp"), "41");
}

TEST(CharacterPanel, SkillPanelKeyLabelsIconsAndTreeLines) {
  PanelFixture f;
  platform::Ui& u = *f.ui;
  // The fixture does not create these controls, so the test adds them under the names the refresh
  // looks up.
  Control& pmc = u.Add(*f.form, ControlKind::Panel, "Pmc", 0, 0, 300, 300);
  for (int k = 1; k <= 15; ++k) {
    u.Add(pmc, ControlKind::Image, platform::Ui::ArrayName("McI", k), 10 * k, 0, 10, 10);
    u.Add(pmc, ControlKind::Label, platform::Ui::ArrayName("Lsp", k), 10 * k, 20, 10, 10);
  }
  Control& line11 = u.Add(pmc, ControlKind::Line, "Line11", 0, 0, 0, 0);
  Control& line12 = u.Add(pmc, ControlKind::Line, "Line12", 0, 0, 0, 0);
  Control& line31 = u.Add(pmc, ControlKind::Line, "Line31", 0, 0, 0, 0);
  u.Add(pmc, ControlKind::Label, "LspPoint", 0, 40, 30, 10);
  // The last character of a slot is the skill's level and the rest is the key label, so F13 shows
  // F1 and means level 3.
  f.game.hero.M[1] = "??2";
  f.game.hero.M[2] = "??1";
  f.game.hero.M[11] = "F13";
  f.game.hero.SpPoint = 4;
  realm::RefreshCharacterPanel(f.game);
  EXPECT_EQ(u.Get("Lsp(1)").text, "??");
  EXPECT_EQ(u.Get("Lsp(11)").text, "F1");
  // The character panel has an LspPoint label too, so this one is looked up inside Pmc.
  EXPECT_EQ(pmc.Find("LspPoint")->text, "4");
  EXPECT_EQ(line11.fore_colour, (platform::Color{255, 0, 0, 255}));
  EXPECT_FALSE(line12.fore_colour.has_value());  // skill 2 at level 1 lights nothing
  EXPECT_EQ(line31.fore_colour, (platform::Color{0, 0, 255, 255}));
  // An unlearned skill's line stays as it was, a lit one is never switched back.
  f.game.hero.M[1] = "??0";
  realm::RefreshCharacterPanel(f.game);
  EXPECT_EQ(line11.fore_colour, (platform::Color{255, 0, 0, 255}));
}

TEST(CharacterPanel, WithoutAToolkitRefreshingDoesNothing) {
  realm::Game bare{realm::Services{}};
  realm::RefreshCharacterPanel(bare);  // no Ui: no crash
  SUCCEED();
}

}  // namespace
