// The skill panel: learning through the question, what cannot be learned, the key bar and
// binding, the passive skills' refusal, the monster shape, and the descriptions.
#include <gtest/gtest.h>

#include <string>

#include "combat/skill_panel.h"
#include "items/inventory_panel.h"
#include "platform/ui.h"
#include "support/headless_game.h"

namespace {

using platform::Control;
using platform::MouseButton;

struct PanelGame : testsupport::HeadlessGame {
  PanelGame() {
    Control& form = ui->AddForm("Form1", "", 39, 76, 722, 448);
    form.visible = true;
    game.hero.ZhiYe = "法师";
    for (int k = 1; k <= 15; ++k) game.hero.M[static_cast<size_t>(k)] = "??0";
    realm::BuildInventoryPanel(game);
    realm::BuildSkillPanel(game);
    ui->Get("Psys2").visible = true;
    ui->Get("Pmc").visible = true;
  }
  Control& Get(const std::string& name) { return ui->Get(name); }
  bool Click(const std::string& name, MouseButton b = MouseButton::Left) { return ui->Click(name, b); }
  std::string& Slot(int k) { return game.hero.M[static_cast<size_t>(k)]; }
  // A message counts as posted only while its line still has Life, so a line that has expired is
  // not found.
  bool Posted(const std::string& text) {
    for (const realm::ScreenMessage& m : game.combat.Messages)
      if (m.Life > 0 && m.Text == text) return true;
    return false;
  }
};

TEST(SkillPanel, TheBuiltPanelHasItsControlsHidden) {
  PanelGame p;
  for (const char* name : {"McI(1)", "McI(15)", "Lsp(15)", "LspPoint", "Line11", "Line34", "Lsplynm", "Lsply", "Lspln",
                           "F(1)", "F(8)", "Qmc", "PItemInf"}) {
    EXPECT_NE(p.ui->Find(name), nullptr) << name;
  }
  EXPECT_FALSE(p.Get("Psplyn").visible);
  EXPECT_FALSE(p.Get("Pf").visible);
  EXPECT_EQ(p.Get("Lsp(11)").text, "??");
  // The fixture made Pmc visible after the first build. If the second build set the panel up
  // again, Pmc would go back to hidden.
  realm::BuildSkillPanel(p.game);  // a second build adds nothing
  EXPECT_TRUE(p.Get("Pmc").visible);
}

// Learning takes two steps: a click on the icon opens the question, and Lsply accepts it. Points,
// level and the label change on the second step. The first level of skill 11 costs 1, so a single
// point is enough and leaves 0.
TEST(SkillPanel, LearningWithExactlyEnoughPoints) {
  PanelGame p;
  p.game.hero.SpPoint = 1;
  p.Slot(11) = "F30";
  ASSERT_TRUE(p.Click("McI(11)"));
  EXPECT_TRUE(p.Get("Psplyn").visible);
  EXPECT_EQ(p.Get("Lsplynm").text, "学习『雷电术』这个技能吗");
  ASSERT_TRUE(p.Click("Lsply"));
  EXPECT_EQ(p.Slot(11), "F31") << "the key mark stays";
  EXPECT_EQ(p.game.hero.SpPoint, 0);
  EXPECT_EQ(p.Get("LspPoint").text, "0");
  EXPECT_FALSE(p.Get("Psplyn").visible);
  EXPECT_EQ(p.game.combat.CellEffects[1].Type, 1) << "the level flash";
}

TEST(SkillPanel, NoQuestionWhenTheSkillCannotBeLearned) {
  struct Case {
    const char* what;
    int skill;
    const char* slot;
    int points;
    int need_skill;
    const char* need_slot;
  };
  // Each row breaks one rule while the rest are met: points are 99 unless points are the subject.
  // Row two has its required skill at level 2 but holds 3 points where 4 are needed.
  const Case cases[] = {
      {"at level 3", 11, "??3", 99, 0, ""},
      {"one point short", 12, "??1", 3, 11, "??2"},
      {"the skill below at level 1", 12, "??0", 99, 11, "??1"},
      {"炼尸咒 not yet taught", 5, "??0", 99, 0, ""},
      {"太极炎阵 without 疾风奔驰 at 2", 15, "??0", 99, 14, "??1"},
  };
  for (const Case& c : cases) {
    PanelGame p;
    p.game.hero.SpPoint = c.points;
    p.Slot(c.skill) = c.slot;
    // A need_skill of 0 means the row has no other skill to prepare, so the rest stay at level 0.
    if (c.need_skill > 0) p.Slot(c.need_skill) = c.need_slot;
    p.Click(platform::Ui::ArrayName("McI", c.skill));
    EXPECT_FALSE(p.Get("Psplyn").visible) << c.what;
  }
}

// Some skills change the game state at the moment they are learned: skill 1 raises Acc by one,
// skill 6 sets RegenInterval for the level just reached, and skill 9 updates a SpiritLevel that is
// already above 0.
TEST(SkillPanel, LearningsExtraEffects) {
  {
    PanelGame p;
    p.game.hero.SpPoint = 5;
    p.game.hero.Acc = 4;
    p.Click("McI(1)");
    p.Click("Lsply");
    EXPECT_EQ(p.game.hero.Acc, 5);
    EXPECT_EQ(p.Slot(1), "??1");
  }
  // The pairs give the level before learning and the interval after it: reaching level 1, 2 or 3
  // sets 6000, 5000 or 3500.
  for (const auto& [before, interval] : {std::pair{"??0", 6000}, {"??1", 5000}, {"??2", 3500}}) {
    PanelGame p;
    p.game.hero.SpPoint = 20;
    p.Slot(1) = "??2";
    p.Slot(6) = before;
    p.Click("McI(6)");
    p.Click("Lsply");
    EXPECT_EQ(p.game.combat.RegenInterval, interval) << before;
  }
  // Reaching level 3 costs 7 points, 20 to 13. SpiritLevel 2 follows to 3, but 0 stays 0, so
  // learning does not itself bring a spirit.
  for (int spirit : {0, 2}) {
    PanelGame p;
    p.game.hero.SpPoint = 20;
    p.Slot(8) = "??2";
    p.Slot(9) = "??2";
    p.game.combat.SpiritLevel = spirit;
    p.Click("McI(9)");
    p.Click("Lsply");
    EXPECT_EQ(p.Slot(9), "??3");
    EXPECT_EQ(p.game.hero.SpPoint, 13);
    EXPECT_EQ(p.game.combat.SpiritLevel, spirit == 0 ? 0 : 3);
  }
}

TEST(SkillPanel, NoAnswerNoLearningAndIconsWaitWhileTheQuestionIsOpen) {
  PanelGame p;
  p.game.hero.SpPoint = 10;
  p.Click("McI(11)");
  p.Click("McI(1)");  // ignored while the question is open
  // The question still names skill 11. Had the second click been taken it would name skill 1, and
  // an answer would apply to a different skill.
  EXPECT_EQ(p.Get("Lsplynm").text, "学习『雷电术』这个技能吗");
  p.Click("Lspln");
  EXPECT_FALSE(p.Get("Psplyn").visible);
  EXPECT_EQ(p.Slot(11), "??0");
  EXPECT_EQ(p.game.hero.SpPoint, 10);
}

// A right click is for binding keys, so it depends on the skill: level 0 gives nothing, a passive
// skill posts a refusal, and a learned active skill opens the key bar Pf, even when it already has
// a key as F21 does.
TEST(SkillPanel, RightClicks) {
  PanelGame p;
  p.Click("McI(11)", MouseButton::Right);
  EXPECT_FALSE(p.Get("Pf").visible) << "an unlearned skill does nothing";
  p.Slot(1) = "??1";
  p.Click("McI(1)", MouseButton::Right);
  EXPECT_TRUE(p.Posted("被动技能，无须快捷键！"));
  EXPECT_FALSE(p.Get("Pf").visible);
  p.Slot(11) = "F21";
  p.Click("McI(11)", MouseButton::Right);
  EXPECT_TRUE(p.Get("Pf").visible);
  EXPECT_FALSE(p.Get("Psplyn").visible);
}

TEST(SkillPanel, BindingAKeyTakesItFromTheSkillThatHadIt) {
  PanelGame p;
  p.Slot(11) = "F32";
  p.Slot(12) = "??1";
  p.Slot(13) = "F51";
  p.Click("McI(12)", MouseButton::Right);
  ASSERT_TRUE(p.Click("F(3)"));
  EXPECT_EQ(p.Slot(12), "F31");
  EXPECT_EQ(p.Slot(11), "??2");
  EXPECT_EQ(p.Slot(13), "F51");
  EXPECT_FALSE(p.Get("Pf").visible);
  EXPECT_EQ(p.Get("Lsp(12)").text, "F3");
  EXPECT_EQ(p.Get("Lsp(11)").text, "??");
}

TEST(SkillPanel, IconsDoNothingInAMonsterShape) {
  PanelGame p;
  // Skill 11 is learned and there are points to spend, so the body form is what stops the question
  // and the key bar from opening.
  p.game.hero.BodyForm = 100;
  p.game.hero.SpPoint = 10;
  p.Slot(11) = "F31";
  p.Click("McI(11)");
  p.Click("McI(11)", MouseButton::Right);
  EXPECT_FALSE(p.Get("Psplyn").visible);
  EXPECT_FALSE(p.Get("Pf").visible);
}

TEST(SkillPanel, Descriptions) {
  struct Case {
    int skill;
    const char* slot;
    const char* line1;
    const char* line2;
  };
  const Case cases[] = {
      {11, "F12", "雷电术2级，下一级需要技能点：3点。 消耗MP：2", "召唤一条闪电，打击单个敌人"},
      {11, "??3", "雷电术3级 消耗MP：2", "召唤一条闪电，打击单个敌人"},
      {1, "??0", "精准打击（被动）0级，下一级需要技能点：1点。", "修炼使用近战武器的熟练度，提高近战攻击精度"},
      {5, "??0", "???", "???"},
      {5, "??1", "炼尸咒1级，下一级需要技能点：2点。 消耗MP：1", "鬼老妙学，将妖物尸体中的灵气集中，将其转练为药"},
      {9, "??2", "精灵召唤2级，下一级需要技能点：7点。 每2.5秒消耗MP：1", "召唤一个精灵，来帮助你战斗"},
      {15, "??0", "太极炎阵0级，下一级需要技能点：7点。 消耗MP：100", "终级法术，召唤一个火炎阵持续重创周围敌人"},
  };
  for (const Case& c : cases) {
    // The description is worked out from the hero's slots alone, so no panel or game is built
    // here.
    realm::PlayerCharacter hero;
    hero.M[static_cast<size_t>(c.skill)] = c.slot;
    const realm::SkillDescription d = realm::DescribeSkill(hero, c.skill);
    EXPECT_EQ(d.Line1, c.line1);
    EXPECT_EQ(d.Line2, c.line2);
  }
}

TEST(SkillPanel, MovingOverAnIconShowsTheDescriptionBelowTheIcons) {
  PanelGame p;
  p.Slot(13) = "??1";
  // The handler is called directly, so the mouse position plays no part in where the tip appears.
  p.Get("McI(13)").on_mouse_move(platform::MouseArgs{});
  Control& tip = p.Get("PItemInf");
  EXPECT_TRUE(tip.visible);
  EXPECT_EQ(tip.top, 280);
  EXPECT_EQ(p.Get("ItemInf(1)").text, "疾风阵1级，下一级需要技能点：5点。 消耗MP：5");
}

TEST(SkillPanel, QuestionLabelsLightUpUnderTheMouse) {
  PanelGame p;
  Control& yes = p.Get("Lsply");
  Control& no = p.Get("Lspln");
  yes.on_mouse_move(platform::MouseArgs{});
  EXPECT_EQ(yes.back_colour, (platform::Color{255, 0, 0, 255}));
  // Moving over the panel around the labels puts the light out. Lspln was never lit, so its colour
  // serves as the resting colour, and the last check rules out that both are red.
  p.Get("Psplyn").on_mouse_move(platform::MouseArgs{});
  EXPECT_EQ(yes.back_colour, no.back_colour);
  EXPECT_NE(yes.back_colour, (platform::Color{255, 0, 0, 255}));
}

}  // namespace
