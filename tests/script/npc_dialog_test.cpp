// Talking to NPCs: finding the NPC under a click, the script of the current sub-map, the
// answer buttons, "关闭" and the pause.
#include <gtest/gtest.h>

#include <string>

#include "flow/hero_input.h"
#include "script/npc_dialog.h"
#include "script_fixture.h"

namespace script_test {
namespace {

// The first #IF has no #ENDIF, so the hero needs money for the welcome text and its buttons to
// appear; the tests that use them set Money to 5. #B2 names OVER and #B4 has the single word
// "Lone", and neither has a label in the script.
constexpr const char* kShop =
    "#IF MONEY > 0\r\nWelcome\r\n#B1 Buy SHOP\r\n#B2 Bye OVER\r\n#B4 Lone\r\n#END\r\n"
    "#LABEL SHOP\r\n#BUY\r\n短剑\r\n#ENDBUY\r\nGoods\r\n#B3 Back START\r\n#END\r\n#LABEL START\r\n#GOTO SHOP";

// N07 has a row in two sub-maps, so the code alone does not pick the script; the current sub-map's
// name has to match as well.
ScriptWorld TownWithNpc() {
  return ScriptWorld(Rows({{"N07", std::string(kTown), kShop},
                           {"N07", "别处", "elsewhere"},
                           {"N08", std::string(kTown), "#GAMESTOP\r\nstop"}}));
}

// Only the sub-map's name changes between the two talks, and that is enough to pick the other row.
// DialogScript keeps the script that was started, since the answer buttons later look up their
// labels in it.
TEST(Npc, TheScriptOfTheCurrentSubMap) {
  ScriptWorld w = TownWithNpc();
  ASSERT_EQ(w.error, "");
  w->hero.Money = 5;
  realm::TalkToNpc(*w, "N07");
  EXPECT_TRUE(w.Visible("Pspt"));
  EXPECT_EQ(w.Say(), "WELCOME\r\n");
  EXPECT_EQ(w->script.DialogScript.substr(0, 13), "#IF MONEY > 0");
  w->map.SubMapName[1] = "别处";
  realm::TalkToNpc(*w, "N07");
  EXPECT_EQ(w.Say(), "ELSEWHERE\r\n");
}

// An NPC without a script is a normal case: no panel and no message, unlike a database that cannot
// be read.
TEST(Npc, WithoutARowNothingHappens) {
  ScriptWorld w = TownWithNpc();
  realm::TalkToNpc(*w, "N99");
  EXPECT_FALSE(w.Visible("Pspt"));
  EXPECT_TRUE(w.Messages().empty());
}

// A button starts a run at its label. That run replaces the text and clears the earlier buttons,
// so Lb(1) disappears and only the shop's own Lb(3) is set. Talking makes no sound, while a click
// plays one.
TEST(Npc, ButtonsShowTheirCaptionsAndJump) {
  ScriptWorld w = TownWithNpc();
  w->hero.Money = 5;
  realm::TalkToNpc(*w, "N07");
  EXPECT_EQ(w.Caption("Lb(1)"), "BUY");
  EXPECT_EQ(w.Caption("Lb(2)"), "BYE");
  EXPECT_EQ(w.Caption("Lb(4)"), "LONE");
  EXPECT_EQ(w->script.ButtonTarget[4], "LONE");  // one argument: caption and target
  EXPECT_FALSE(w.Visible("Lb(3)"));
  EXPECT_TRUE(w.Wavs().empty());
  ASSERT_TRUE(w.ui().Click("Lb(1)"));
  EXPECT_EQ(w.Wavs(), std::vector<std::string>{"按键1.wav"});
  EXPECT_EQ(w.Say(), "GOODS\r\n");
  EXPECT_EQ(w.BuyList(), std::vector<std::string>{"短剑"});
  EXPECT_TRUE(w.Visible("Pbuy"));
  EXPECT_FALSE(w.Visible("Lb(1)"));
  EXPECT_EQ(w.Caption("Lb(3)"), "BACK");
  // "START" jumps on to "SHOP" through "#GOTO".
  w.ui().Get("Lbuy").text = "65";
  ASSERT_TRUE(w.ui().Click("Lb(3)"));
  EXPECT_EQ(w.Say(), "GOODS\r\n");
  EXPECT_EQ(w.Caption("Lbuy"), "");
}

// The button's target LONE has no label, so the click leaves the dialog open with its old text.
TEST(Npc, MissingLabelButtonDoesNothing) {
  ScriptWorld w = TownWithNpc();
  w->hero.Money = 5;
  realm::TalkToNpc(*w, "N07");
  ASSERT_TRUE(w.ui().Click("Lb(4)"));
  EXPECT_EQ(w.Say(), "WELCOME\r\n");
  EXPECT_TRUE(w.Visible("Pspt"));
}

// OVER as a target closes the panels without needing a label. Unlike the #OVER command's neighbour
// in the dialog, Lquit, it does not lift the pause.
TEST(Npc, OverButtonClosesThePanelsButKeepsThePause) {
  ScriptWorld w = TownWithNpc();
  w->hero.Money = 5;
  realm::TalkToNpc(*w, "N07");
  w.Talk("#BUY\r\n#ENDBUY\r\n#BANK\r\n#WUP\r\n#SELL\r\n#B2 BYE OVER");
  w->world.Paused = true;
  ASSERT_TRUE(w.ui().Click("Lb(2)"));
  for (const char* name : {"Pspt", "Pbuy", "Pbank", "PwUP", "Psell"}) EXPECT_FALSE(w.Visible(name)) << name;
  EXPECT_TRUE(w->world.Paused);
}

// #GAMESTOP ends the run before "stop" is shown, which leaves the text empty and the game paused.
// Lquit is then the player's way out: it closes the dialog and the item information and lets the
// game go on.
TEST(Npc, CloseEndsThePause) {
  ScriptWorld w = TownWithNpc();
  realm::TalkToNpc(*w, "N08");
  EXPECT_TRUE(w->world.Paused);
  EXPECT_EQ(w.Say(), "");
  w->ui().Get("PItemInf").visible = true;
  ASSERT_TRUE(w.ui().Click("Lquit"));
  EXPECT_FALSE(w.Visible("Pspt"));
  EXPECT_FALSE(w.Visible("PItemInf"));
  EXPECT_FALSE(w->world.Paused);
  EXPECT_EQ(w.Wavs(), std::vector<std::string>{"按键1.wav"});
}

// Screen row r stands for grid row ViewY + r + 1. Row 5 is the NPC's own row, 26. Row 4 is grid
// row 25, and the NPC is found in the cell below it. Row 3 would look at 24 and 25, and row 6
// starts at 27, so both miss.
TEST(Npc, TheClickFindsTheCellOrTheOneBelow) {
  struct Case {
    int row;  // screen row clicked; the NPC stands on grid row ViewY + 6
    bool found;
  };
  for (const Case& c : {Case{5, true}, Case{4, true}, Case{3, false}, Case{6, false}}) {
    SCOPED_TRACE(c.row);
    ScriptWorld w = TownWithNpc();
    w->world.ViewX = 10;
    w->world.ViewY = 20;
    // Column 15 is ViewX 10 plus the clicked column 4 plus 1. The layer holds a longer code, of
    // which the first three characters name the NPC.
    w->map.SetLayer(1, 15, 26, 3, "N070003");
    const auto code = realm::NpcCodeUnderClick(*w, 4, c.row);
    EXPECT_EQ(code.has_value(), c.found);
    if (code) {
      EXPECT_EQ(*code, "N07");
    }
  }
}

// Through the game screen's own mouse handler, as the player clicks.
TEST(Npc, ClickTalksOnlyToAStandingLivingHeroAndVisibleNpcs) {
  ScriptWorld w = TownWithNpc();
  w->hero.Money = 5;
  w->map.SubMapWidth[1] = w->map.SubMapHeight[1] = 20;
  w->map.SetLayer(1, 5, 5, 3, "N070003");
  // Screen cell (4, 4) is grid cell (5, 5) with the view at the origin.
  auto click = [&w] {
    // The panel may still be open from the last click or from a Talk, which opens it too, so it is
    // closed first; only then does its state show what this click did.
    w->ui().Get("Pspt").visible = false;
    // A screen cell is 48 by 32 pixels, so the point (212, 138) lies inside cell (4, 4).
    realm::OnGameScreenMouseDown(*w, true, 4 * 48 + 20, 4 * 32 + 10);
    realm::OnGameScreenMouseUp(*w);
    return w.Visible("Pspt");
  };
  w->world.Action = realm::ActionState::Walk;
  EXPECT_FALSE(click());
  w->world.Action = realm::ActionState::Stand;
  w->hero.HP = 0;
  EXPECT_FALSE(click());
  w->hero.HP = 1;
  // #KILLNPC takes the NPC at this cell out of reach of clicks and #UNNPC brings it back.
  w.Talk("#KILLNPC 5 5");
  EXPECT_FALSE(click());
  w.Talk("#UNNPC 5 5");
  EXPECT_TRUE(click());
  EXPECT_EQ(w.Say(), "WELCOME\r\n");
  EXPECT_EQ(w->world.Action, realm::ActionState::Stand);
}

// A missing database file must cost no more than one message on the screen; the dialog stays
// closed.
TEST(Npc, ABrokenNpcDatabaseIsReportedNotFatal) {
  ScriptWorld w = TownWithNpc();
  std::filesystem::remove(w->Path("\\Date\\Mon\\75.dat"));
  realm::TalkToNpc(*w, "N07");
  EXPECT_FALSE(w.Visible("Pspt"));
  EXPECT_EQ(w.Messages().size(), 1u);
}

}  // namespace
}  // namespace script_test
