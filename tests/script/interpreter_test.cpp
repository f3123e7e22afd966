// The interpreter: lines and words, the condition state, dialog text and the shop list,
// "#GOTO", the commands that end a run, and outside text that must not hang or crash it.
#include <gtest/gtest.h>

#include <string>

#include "script/interpreter.h"
#include "script_fixture.h"

namespace script_test {
namespace {

using realm::RunScript;

// One script and the whole dialog text it must leave behind. The name becomes the test's suffix,
// so it may hold only letters and digits.
struct TextCase {
  const char* name;
  const char* script;
  const char* shown;  // LSay afterwards
};

class DialogTextTest : public ::testing::TestWithParam<TextCase> {};

// The hero holds 500, which decides each #IF in the table below: MONEY > 100 passes, while MONEY >
// 1000 and MONEY < 0 fail. The whole text is compared, so a line that slips through a skipped
// branch fails the case.
TEST_P(DialogTextTest, ShowsTheLinesThatRun) {
  ScriptWorld w;
  ASSERT_EQ(w.error, "");
  w->hero.Money = 500;
  w.Talk(GetParam().script);
  EXPECT_EQ(w.Say(), GetParam().shown);
}

// Skipping is one state and not a stack: after a failed #IF an inner #IF opens nothing of its own,
// and the first #ENDIF ends the skipping, so "after-inner" shows. #GOTO runs the label's part as a
// nested run that starts the text afresh, which is why FIRST is lost; its #END returns to the line
// after the #GOTO. The condition state comes back with it: when the label's part ends inside a
// failed #IF, the caller goes on skipping and "after" stays hidden. A jump to a missing label
// keeps the text.
INSTANTIATE_TEST_SUITE_P(
    Lines, DialogTextTest,
    ::testing::Values(
        TextCase{"LinesEndWithCrLfOrAt", "one\r\ntwo@three", "ONE\r\nTWO\r\nTHREE\r\n"},
        TextCase{"EmptyAndCommentLinesDropped", "a\r\n\r\n;note\r\n@@b", "A\r\nB\r\n"},
        TextCase{"TextIsUpperCased", "Hello 你好", "HELLO 你好\r\n"},
        TextCase{"IndentedCommandIsText", " #OVER\r\nnext", " #OVER\r\nNEXT\r\n"},
        TextCase{"UnknownCommandDoesNothing", "#FOO 1 2\r\n#LABEL X\r\nshown", "SHOWN\r\n"},
        TextCase{"PassedIfShowsFirstBranch", "#IF MONEY > 100\r\nyes\r\n#ELSE\r\nno\r\n#ENDIF\r\nafter",
                 "YES\r\nAFTER\r\n"},
        TextCase{"FailedIfShowsSecondBranch", "#IF MONEY > 1000\r\nyes\r\n#ELSE\r\nno\r\n#ENDIF\r\nafter",
                 "NO\r\nAFTER\r\n"},
        TextCase{"SecondElseKeepsSkipping", "#IF MONEY > 100\r\na\r\n#ELSE\r\nb\r\n#ELSE\r\nc\r\n#ENDIF\r\nd",
                 "A\r\nD\r\n"},
        TextCase{"ConditionsDoNotNest",
                 "#IF MONEY > 1000\r\nouter\r\n#IF MONEY > 1\r\ninner\r\n#ENDIF\r\nafter-inner\r\n#ENDIF",
                 "AFTER-INNER\r\n"},
        TextCase{"SkippedCommandsDoNotAct", "#IF MONEY < 0\r\n#END\r\n#ENDIF\r\nstill", "STILL\r\n"},
        TextCase{"EndStopsTheRun", "a\r\n#END\r\nb", "A\r\n"}, TextCase{"EndifIsNotEnd", "#ENDIF\r\na", "A\r\n"},
        TextCase{"LongerWordStillMatches", "#ENDXYZ\r\na", ""},
        TextCase{"GotoActsLikeACall", "first\r\n#GOTO L\r\nsecond\r\n#END\r\n#LABEL L\r\nlabel\r\n#END",
                 "LABEL\r\nSECOND\r\n"},
        TextCase{"GotoMissingLabelGoesOn", "first\r\n#GOTO NOWHERE\r\nsecond", "FIRST\r\nSECOND\r\n"},
        TextCase{"LabelMustMatchExactly", "#GOTO L\r\n#END\r\n#LABEL L \r\nx", ""},
        TextCase{"GotoReturnsWithTheLabelsCondition", "#GOTO L\r\nafter\r\n#END\r\n#LABEL L\r\n#IF MONEY > 1000", ""},
        TextCase{"ElseAfterGotoSeesTheReturnedState",
                 "#IF MONEY > 1\r\n#GOTO L\r\n#ELSE\r\nelse\r\n#ENDIF\r\nend\r\n#END\r\n#LABEL L\r\n#END", "END\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// Between #BUY and #ENDBUY a plain line goes to the shop list and not to the dialog, whatever the
// condition state is. Command lines in the block are not listed, so the #IF and #ENDIF around the
// second item leave just two entries.
TEST(Interpreter, BuyBlockFillsTheShopListEvenWhileSkipping) {
  ScriptWorld w;
  w.Talk("#BUY\r\n短剑\r\n#IF MONEY > 5\r\n布衣\r\n#ENDIF\r\n#ENDBUY\r\nwelcome");
  EXPECT_EQ(w.BuyList(), (std::vector<std::string>{"短剑", "布衣"}));
  EXPECT_EQ(w.Say(), "WELCOME\r\n");
  EXPECT_TRUE(w.Visible("Pbuy"));
  EXPECT_TRUE(w.Visible("Psys2"));
  EXPECT_FALSE(w->script.BuyListOpen);
}

// A block left open must not leak into the next run, or "hello" would land in the shop list
// instead of the dialog.
TEST(Interpreter, BuyListStaysOpenAfterTheRunWithoutEndbuy) {
  ScriptWorld w;
  w.Talk("#BUY\r\n短剑");
  EXPECT_TRUE(w->script.BuyListOpen);
  // The next run starts with it closed again.
  w.Talk("hello");
  EXPECT_FALSE(w->script.BuyListOpen);
  EXPECT_EQ(w.Say(), "HELLO\r\n");
}

// A start line below 1 is the way to run a script without a conversation. The line table is still
// rebuilt: after three lines, the one-line script leaves a count of 1 and an empty second entry.
TEST(Interpreter, StartLineBelowOneRunsWithoutTheDialogAndClearsTheTable) {
  ScriptWorld w;
  w.Talk("a\r\nb\r\nc");
  // The first talk opened the panel, so it is hidden by hand to show that the second run leaves it
  // alone.
  w->ui().Get("Pspt").visible = false;
  RunScript(*w, "#GOMAP", -1);
  EXPECT_FALSE(w.Visible("Pspt"));
  EXPECT_EQ(w->script.ScriptLineCount, 1);
  EXPECT_EQ(w->script.ScriptLines[2], "");
  EXPECT_EQ(w->hero.MapS, 1);  // the town mark of the entry script was carried out
}

TEST(Interpreter, StartLineOneShowsTheDialogAndClearsOldText) {
  ScriptWorld w;
  w.Talk("#B1 OK L\r\nold");
  w->ui().Get("Pspt").visible = false;
  w.Talk("new");
  EXPECT_TRUE(w.Visible("Pspt"));
  EXPECT_EQ(w.Say(), "NEW\r\n");
  EXPECT_EQ(w.Caption("Lb(1)"), "");
  EXPECT_FALSE(w.Visible("Lb(1)"));
  EXPECT_EQ(w->script.ButtonTarget[1], "L");  // targets are kept from run to run
}

// A command that ends the run, with the pause and the dialog panel as they must be afterwards.
struct EndCase {
  const char* name;
  const char* script;
  bool paused_before;
  bool paused_after;
  bool dialog_after;
};

class EndingCommandTest : public ::testing::TestWithParam<EndCase> {};

// Each script gets one more text line, which must never reach the dialog. For #GAMESTOP and
// #GAMESTART the pause starts opposite to the expected result, so the command itself has to change
// it; #OVER starts paused and must stay so.
TEST_P(EndingCommandTest, EndsTheRunWithItsEffect) {
  ScriptWorld w;
  w->world.Paused = GetParam().paused_before;
  w.Talk(std::string(GetParam().script) + "\r\nnot shown");
  EXPECT_EQ(w->world.Paused, GetParam().paused_after);
  EXPECT_EQ(w.Visible("Pspt"), GetParam().dialog_after);
  EXPECT_EQ(w.Say().find("NOT SHOWN"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Commands, EndingCommandTest,
                         ::testing::Values(EndCase{"GameStop", "#GAMESTOP", false, true, true},
                                           EndCase{"GameStart", "#GAMESTART", true, false, true},
                                           EndCase{"Over", "#OVER", true, true, false},
                                           EndCase{"End", "#END", false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both commands end the conversation, close the dialog, shop, sell and bank panels and blank Lbuy.
// They differ in PwUP, which #MOVE leaves open.
TEST(Interpreter, OverHidesEveryServicePanelMoveKeepsTheUpgradePanel) {
  for (const char* command : {"#OVER", "#MOVE ME 5 5"}) {
    SCOPED_TRACE(command);
    ScriptWorld w;
    // PwUP stays open through the #SELL and #BANK that follow it, so it is still there for the
    // command under test to close or keep.
    w.Talk("#BUY\r\n#ENDBUY\r\n#WUP\r\n#SELL\r\n#BANK");
    w->ui().Get("Lbuy").text = "65";
    EXPECT_TRUE(w.Visible("PwUP"));
    w.Talk(command);
    for (const char* name : {"Pspt", "Pbuy", "Psell", "Pbank"}) EXPECT_FALSE(w.Visible(name)) << name;
    EXPECT_EQ(w.Visible("PwUP"), std::string(command) != "#OVER");
    EXPECT_EQ(w.Caption("Lbuy"), "");
  }
}

// #BANK replaces the shop panel and #SELL replaces the bank panel, so two of these services do not
// stand open together.
TEST(Interpreter, ServicePanelsShowAndHideEachOther) {
  ScriptWorld w;
  w->hero.Bank = 1234;
  w.Talk("#BUY\r\n#ENDBUY\r\n#BANK");
  EXPECT_TRUE(w.Visible("Pbank"));
  EXPECT_FALSE(w.Visible("Pbuy"));
  EXPECT_EQ(w.Caption("Bmoney"), "1234");
  w.Talk("#SELL");
  EXPECT_TRUE(w.Visible("Psell"));
  EXPECT_FALSE(w.Visible("Pbank"));
  w.Talk("#WUP");
  EXPECT_TRUE(w.Visible("PwUP"));
  EXPECT_TRUE(w.Visible("Psys2"));
}

// The #CHANGE after #GAMEEND must not run, so ET1 stays 0. The nesting depth must be back at 0
// even though the run ended early.
TEST(Interpreter, GameEndRunsTheEndingAndDoesNotComeBack) {
  ScriptWorld w;
  w->hero.EventFlags[5] = 1;
  w->hero.HP = 3;
  w->hero.GoMain = 4;
  w.Talk("#GAMEEND\r\n#CHANGE ET1 = 7");
  EXPECT_TRUE(w->world.ShutdownRequested);
  EXPECT_EQ(w->hero.EventFlags[1], 0);
  EXPECT_EQ(w->script.Depth, 0);
  // The ending itself ran: the story is over, the next difficulty open, the hero home and healed.
  EXPECT_EQ(w->hero.EventFlags[5], 0);
  EXPECT_EQ(w->hero.EventFlags[20], 1);
  EXPECT_EQ(w->hero.GoMain, 1);
  EXPECT_EQ(w->hero.GoX, 13);
  EXPECT_EQ(w->hero.HP, w->hero.HpMax);
}

// Comment and empty lines do not count towards the limit, hence the two put in front. With 999
// lines, 998 additions run and the ET2 line is the last one kept. With 1000, 999 additions fill
// the table and the ET2 line is dropped, so ET2 stays 0.
TEST(Interpreter, ExactlyNineHundredNinetyNineLinesRunAndMoreAreDropped) {
  for (int lines : {999, 1000}) {
    SCOPED_TRACE(lines);
    ScriptWorld w;
    std::string script = ";comment\r\n\r\n";
    for (int i = 1; i < lines; ++i) script += "#CHANGE ET1 + 1\r\n";
    script += "#CHANGE ET2 = 1";
    w.Talk(script);
    EXPECT_EQ(w->hero.EventFlags[1], lines == 999 ? 998 : 999);
    EXPECT_EQ(w->hero.EventFlags[2], lines == 999 ? 1 : 0);
  }
}

// Covers a label that jumps to itself, two labels that jump to each other, and a label followed by
// two jumps. In the last one each return would start another jump, so a limit on depth alone could
// leave a doubling number of runs to unwind.
TEST(Interpreter, EndlessGotoLoopsAreStopped) {
  struct Loop {
    const char* script;
  };
  for (const char* script : {"#LABEL A\r\n#GOTO A", "#LABEL A\r\n#CHANGE ET1 + 1\r\n#GOTO B\r\n#LABEL B\r\n#GOTO A",
                             "#GOTO A\r\n#LABEL A\r\n#GOTO A\r\n#GOTO A"}) {
    SCOPED_TRACE(script);
    ScriptWorld w;
    w.Talk(script);
    // BoundHit tells that a limit stopped the run. The depth must return to 0, or later runs would
    // start with less room.
    EXPECT_TRUE(w->script.BoundHit);
    EXPECT_EQ(w->script.Depth, 0);
    // The next run starts afresh.
    w.Talk("fine");
    EXPECT_FALSE(w->script.BoundHit);
    EXPECT_EQ(w.Say(), "FINE\r\n");
  }
}

TEST(Interpreter, ButtonLoopsThroughTheStepBudgetEndQuickly) {
  // A long flat script that jumps back to its start through many labels: the step budget,
  // not the nesting depth, ends it.
  ScriptWorld w;
  // The label, 900 additions and the jump make 902 lines, below the 999 that are kept, so the
  // #GOTO is not cut off. More than 900 additions prove that the jump was taken at least once.
  std::string script = "#LABEL A\r\n";
  for (int i = 0; i < 900; ++i) script += "#CHANGE ET3 + 1\r\n";
  script += "#GOTO A";
  w.Talk(script);
  EXPECT_TRUE(w->script.BoundHit);
  EXPECT_LE(w->hero.EventFlags[3], realm::kMaxScriptWork);
  EXPECT_GT(w->hero.EventFlags[3], 900);
}

// ET4 counts the rounds. A command that does much work is charged more than a plain line, so a
// loop around it must stop after fewer rounds; at least one round has to run, or the limit would
// prove nothing.
TEST(Interpreter, CostlyCommandsInALoopUseUpTheBudgetSooner) {
  struct Case {
    const char* body;
    int most_rounds;  // of the loop, from the work bound
  };
  // #MONCK opens a condition just as #IF does, so its body closes it with #ENDIF; otherwise a
  // failed test would skip the #GOTO and end the loop by itself.
  for (const Case& c :
       {Case{"#KILLMONALL", realm::kMaxScriptWork / 400}, Case{"#MONCK 鸡 = 0\r\n#ENDIF", realm::kMaxScriptWork / 225},
        Case{"#GIVE 不存在 1000", realm::kMaxScriptWork / 1000}}) {
    SCOPED_TRACE(c.body);
    ScriptWorld w;
    w.Talk(std::string("#LABEL A\r\n#CHANGE ET4 + 1\r\n") + c.body + "\r\n#GOTO A");
    EXPECT_TRUE(w->script.BoundHit);
    EXPECT_LE(w->hero.EventFlags[4], c.most_rounds);
    EXPECT_GT(w->hero.EventFlags[4], 0);
  }
}

// The #ENDIF near the end closes whatever condition the broken lines left open, so that the HP
// change and "ok" run. 1e400 is too large for any number type here and is held to the largest
// 32-bit value.
TEST(Interpreter, MalformedLinesDoNothingHarmful) {
  ScriptWorld w;
  w.Talk(
      "#\r\n#B\r\n#B7 X Y\r\n#B0 X\r\n#IF\r\n#ELSE\r\n#ENDIF\r\n#GIVE\r\n#TAKE\r\n#MOB\r\n#KILLMON\r\n#KILLNPC\r\n"
      "#UNNPC\r\n#CHANGE\r\n#ITEMCK\r\n#MONCK\r\n#GOTO\r\n#MOB 鸡 99999999999999999999 -5\r\n"
      "#KILLMON 0 0\r\n#KILLNPC 201 1\r\n@@@\r\n#ENDIF\r\n#CHANGE HP = 1e400\r\nok");
  EXPECT_EQ(w.Say(), "OK\r\n");
  EXPECT_EQ(w->map.SlotCount, 0);
  EXPECT_EQ(w->hero.HP, 2147483647);
}

// The leading number counts and the rest of the word is ignored; a word without one gives 0.
// ScriptNumber rounds down, so -2.5 gives -3. ScriptRoundedNumber takes a half to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. Both stop at the 32-bit ends instead of wrapping.
TEST(Interpreter, ScriptNumbers) {
  struct Case {
    const char* word;
    int floor;
    int rounded;
  };
  for (const Case& c :
       {Case{"12abc", 12, 12}, Case{"abc", 0, 0}, Case{"", 0, 0}, Case{"-2.5", -3, -2}, Case{"2.5", 2, 2},
        Case{"3.5", 3, 4}, Case{"1e300", 2147483647, 2147483647}, Case{"-1e300", -2147483647 - 1, -2147483647 - 1}}) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(realm::ScriptNumber(c.word), c.floor);
    EXPECT_EQ(realm::ScriptRoundedNumber(c.word), c.rounded);
  }
}

// Word n is counted after the command word, which is not itself returned. An n past the end gives
// the last word, so word 5 of "#GIVE A 3" is "3". Every single blank separates, so two blanks in a
// row leave an empty word between them.
TEST(Interpreter, ScriptWord) {
  struct Case {
    const char* line;
    int n;
    const char* word;
  };
  for (const Case& c :
       {Case{"#GIVE A 3", 1, "A"}, Case{"#GIVE A 3", 2, "3"}, Case{"#GIVE A 3", 5, "3"}, Case{"#GIVE A 3", 0, ""},
        Case{"#GIVE A  3", 2, ""}, Case{"#GIVE", 1, ""}, Case{"#GIVE A", 9, "A"}}) {
    SCOPED_TRACE(std::string(c.line) + " " + std::to_string(c.n));
    EXPECT_EQ(realm::ScriptWord(c.line, c.n), c.word);
  }
}

}  // namespace
}  // namespace script_test
