// The hero's death: what is lost at the moment of death, the dying animation's first tick,
// the death panel and its three choices with their exact losses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/hero_death.h"
#include "combat/hero_death_panel.h"
#include "core/game.h"
#include "flow/hero_tick.h"
#include "flow/main_window.h"
#include "platform/ui.h"
#include "support/headless_game.h"

namespace {

using platform::Control;
using platform::ControlKind;
using realm::ActionState;
using realm::ItemRecord;

// A game with its main window and death panel built, and a level 3 hero at 0 HP. The window must
// come before the panel. Tests may change the hero after construction, but must do so before
// Die(), which works from his state at that moment.
struct DeathGame {
  DeathGame() {
    realm::CreateMainWindow(game);
    realm::BuildDeathPanel(game);
    Control& form = h.ui->Get("Form1");
    form.visible = true;
    for (const char* name : {"Psys1", "Psys2"}) {
      // The two panels are added only when the main window has not already made them. They start
      // out visible, so that finding them hidden later proves that the death hid them.
      if (h.ui->Find(name) == nullptr) h.ui->Add(form, ControlKind::Panel, name, 0, 0, 100, 100);
      h.ui->Get(name).visible = true;
    }
    hero().Level = 3;
    hero().Ex = 50;
    hero().HpMax = 25;
    hero().HP = 0;
    hero().Money = 1000;
  }
  realm::PlayerCharacter& hero() { return game.hero; }
  // The hero at 0 HP as his tick finds him, then the moment of death.
  void Die() {
    game.world.Action = ActionState::Die;
    game.world.ActionTick = 1;
    realm::HeroDies(game);
  }
  // A control that does not exist counts as not shown, so a false result alone does not prove that
  // the control is there.
  bool Shown(const char* name) {
    Control* c = h.ui->Find(name);
    return c != nullptr && c->visible;
  }
  // This must stay declared before the reference below, which is bound to a member of it; members
  // are initialised in order of declaration.
  testsupport::HeadlessGame h;
  realm::Game& game = h.game;
};

ItemRecord Item(const char* name, int type) {
  ItemRecord item;
  item.Name = name;
  item.Type = type;
  return item;
}

TEST(Death, ShowsThePanelWithTheMessageAndItemNames) {
  DeathGame g;
  g.Die();
  EXPECT_TRUE(g.Shown("PDead"));
  EXPECT_FALSE(g.Shown("Psys1"));
  EXPECT_FALSE(g.Shown("Psys2"));
  EXPECT_TRUE(g.game.options.ShowAllItemNames);
  const auto& m = g.game.combat.Messages[1];
  EXPECT_EQ(m.Text, "你死了！");
  EXPECT_EQ(m.R, 255);
  EXPECT_EQ(m.G, 255);
  EXPECT_EQ(m.B, 0);
  Control& pdead = g.h.ui->Get("PDead");
  struct Caption {
    const char* name;
    const char* text;
  };
  for (const Caption& c :
       {Caption{"Label11", "原地复活（损失15%经验、10%金钱）"}, Caption{"Label17", "回到城镇（损失 3%经验、1%金钱）"},
        Caption{"Label18", "放弃存档，退出游戏"}}) {
    // The search starts from the panel itself, so a label of the same name placed elsewhere would
    // not satisfy the check.
    Control* label = pdead.Find(c.name);
    ASSERT_NE(label, nullptr) << c.name;
    EXPECT_EQ(label->text, c.text);
    EXPECT_TRUE(label->underline) << c.name;
    EXPECT_EQ(label->fore_colour, (platform::Color{255, 255, 0})) << c.name;
  }
}

TEST(Death, ReviveHereIsOfferedAboveAQuarterOfTheBase) {
  struct Case {
    // The limit is strict. At level 3 the base is 72 and a quarter of it is 18, so 19 experience
    // is enough and 18 is not. At level 1 the change falls between 2 and 3.
    int level, ex;
    bool offered;
  } cases[] = {{3, 50, true}, {3, 19, true}, {3, 18, false}, {1, 3, true}, {1, 2, false}};
  for (const auto& c : cases) {
    DeathGame g;
    g.hero().Level = c.level;
    g.hero().Ex = c.ex;
    g.Die();
    EXPECT_EQ(g.h.ui->Get("Label11").visible, c.offered) << "level " << c.level << " ex " << c.ex;
    // Returning to town stays on offer in every case, so a hero with too little experience still
    // has a way to go on.
    EXPECT_TRUE(g.h.ui->Get("Label17").visible);
  }
}

TEST(Death, OnlyCarriedItemsBelowKind99AreAtRisk) {
  DeathGame g;
  g.hero().Items[21] = Item("石头", 5);
  g.hero().Items[22] = Item("令牌", 99);
  g.hero().Items[23] = Item("木剑", 20);
  g.hero().Items[1] = Item("短剑", 20);    // worn: never at risk
  g.hero().Items[11] = Item("金创药", 1);  // belt: never at risk
  *g.h.random = platform::ScriptedRandom({0.5, 1.0 / 15}, 0.5);
  g.Die();
  // The draws go out in slot order: 0.5 to slot 21 and 1/15 to slot 23. Slot 22 is of kind 99 and
  // takes none, and neither do the worn and the belt item; a draw for one of them would raise the
  // count.
  EXPECT_EQ(g.h.random->DrawCount(), 2) << "one draw per carried item below kind 99";
  EXPECT_EQ(g.hero().Items[22].Name, "令牌");
  EXPECT_EQ(g.hero().Items[23].Name, "木剑") << "Int(1/15 x 15) = 1 keeps";
  EXPECT_EQ(g.hero().Items[1].Name, "短剑");
  EXPECT_EQ(g.hero().Items[11].Name, "金创药");
}

TEST(Death, TheHerosTickAtZeroHpRunsTheDeathAndItsFirstTick) {
  DeathGame g;
  // The scroll offsets start away from zero, so that their reset on the second tick can be seen.
  g.game.world.ScrollX = 12;
  g.game.world.ScrollY = -8;
  realm::HeroTick(g.game);
  EXPECT_EQ(g.game.world.Action, ActionState::Die);
  EXPECT_TRUE(g.Shown("PDead"));
  // The first tick only notices the 0 HP and switches to dying. The blue flash and the scroll
  // reset belong to this second one.
  realm::HeroTick(g.game);
  EXPECT_EQ(g.game.world.FlashMode, 3);
  EXPECT_EQ(g.game.world.FlashAlpha, 80);
  EXPECT_EQ(g.game.world.FlashColour.r, 0);
  EXPECT_EQ(g.game.world.FlashColour.g, 0);
  EXPECT_EQ(g.game.world.FlashColour.b, 255);
  EXPECT_EQ(g.game.world.ScrollX, 0);
  EXPECT_EQ(g.game.world.ScrollY, 0);
  EXPECT_FALSE(g.Shown("Psys2"));
}

struct LossCase {
  const char* label;
  bool expert;
  int level, ex, money;
  int want_ex, want_money;
};

TEST(Revival, LosesExperienceAndMoneyByTheChoice) {
  // The experience loss is a share of the level's base, not of what the hero owns: 15 % of 72 is
  // 10.8, cut to 10, so 50 becomes 40. The money loss is a share of the purse: 10 % of 1000 leaves
  // 900. Expert mode raises the four rates to 25 % and 20 % on the spot, and 10 % and 5 % in town.
  const LossCase cases[] = {
      {"Label11", false, 3, 50, 1000, 40, 900},  // Q 72: 15 % is 10
      {"Label17", false, 3, 50, 1000, 48, 990},  // 3 % is 2
      {"Label11", true, 3, 50, 1000, 32, 800},   // 25 % is 18
      {"Label17", true, 3, 50, 1000, 43, 950},   // 10 % is 7
      {"Label11", false, 3, 50, 7, 40, 7},       // Int(0.7) = 0
      {"Label11", false, 3, 50, 10, 40, 9},     {"Label17", false, 3, 50, 99, 48, 99},
      {"Label17", true, 10, 30, 0, 0, 0},     // never below 0 experience
      {"Label11", false, 3, 50, -7, 40, -6},  // a debt shrinks by Int(-0.7) = -1
  };
  for (const auto& c : cases) {
    DeathGame g;
    g.game.world.ExpertMode = c.expert;
    g.hero().Level = c.level;
    g.hero().Ex = c.ex;
    g.hero().Money = c.money;
    // The poison is set in every case because the two choices treat it differently.
    g.hero().PoisonTime = 40;
    g.Die();
    // The click must reach a visible label. The cases that use Label11 have 50 experience at level
    // 3, well above the limit of 18 for that choice.
    ASSERT_TRUE(g.h.ui->Click(c.label)) << c.label;
    const std::string what = std::string(c.label) + (c.expert ? " expert" : "") + " money " + std::to_string(c.money);
    EXPECT_EQ(g.hero().Ex, c.want_ex) << what;
    EXPECT_EQ(g.hero().Money, c.want_money) << what;
    // 25 x 0.3 is 7.5, and the fraction is cut off.
    EXPECT_EQ(g.hero().HP, 7) << what << ": 30 % of 25";
    EXPECT_EQ(g.game.world.Action, ActionState::Stand) << what;
    EXPECT_EQ(g.game.world.HeroFrame, 1) << what;
    EXPECT_EQ(g.game.world.ActionTick, 0) << what;
    EXPECT_EQ(g.game.world.FlashMode, 0) << what;
    EXPECT_FALSE(g.Shown("PDead")) << what;
    EXPECT_EQ(g.hero().PoisonTime, std::string(c.label) == "Label11" ? 0 : 40)
        << what << ": only reviving on the spot cures poison";
  }
}

TEST(Death, TheDyingSoundAndTheTownSoundFollowTheSoundOption) {
  for (bool sound : {false, true}) {
    DeathGame g;
    for (const char* wav : {"死亡.wav", "传送.wav"}) {
      // The sound files exist in both passes, so an empty list in the silent pass comes from the
      // option and not from a missing file.
      ASSERT_TRUE(testsupport::WriteTestWave(g.h.folder.path() / "Sound" / wav));
    }
    g.game.options.SoundOn = sound;
    // Two ticks are needed: one for the death itself and one to start the dying animation.
    realm::HeroTick(g.game);
    realm::HeroTick(g.game);
    ASSERT_TRUE(g.h.ui->Click("Label17"));
    std::vector<std::string> played;
    for (const auto& p : g.h.audio->EffectsPlayed()) played.push_back(p.filename().string());
    const std::vector<std::string> want =
        sound ? std::vector<std::string>{"死亡.wav", "传送.wav"} : std::vector<std::string>{};
    // The whole list is compared, so the order counts and an extra or repeated sound fails too.
    EXPECT_EQ(played, want) << "sound " << sound;
  }
}

TEST(Revival, QuittingEndsTheGameWithoutSaving) {
  DeathGame g;
  g.Die();
  ASSERT_TRUE(g.h.ui->Click("Label18"));
  // The choice sets two flags: one asks for the shutdown, the other marks the game as no longer
  // running.
  EXPECT_TRUE(g.game.world.ShutdownRequested);
  EXPECT_FALSE(g.game.world.Running);
}

}  // namespace
