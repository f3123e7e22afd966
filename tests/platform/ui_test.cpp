/*
 * Drives the form and control layer without a real screen: tests queue input on a headless window,
 * call DispatchEvents, and then look at the controls, counters set by handlers, or the last frame
 * of the null renderer. Nothing queued takes effect until a dispatch or an open modal box polls
 * the window, and timers run from those same two places. Time comes from a manual clock, so
 * waiting is a matter of advancing it. Click, Type, Choose and PressKey deliver their input at
 * once, and the first three report whether the control took it. The last tests use the timer list,
 * the window, the key names and the line breaker on their own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/clock.h"
#include "platform/gfx_null.h"
#include "platform/ui_layout.h"
#include "platform/ui.h"
#include "platform/window_headless.h"

using namespace platform;

namespace {

// A main-menu-like form: list, name box, class combo, expert check, two options, buttons.
class UiTest : public testing::Test {
 protected:
  // The tests keep these pointers while they add more forms and controls, so the references
  // AddForm and Add return must stay valid as the tree grows.
  UiTest() : ui(window, gfx, clock) {
    form = &ui.AddForm("Form1", "menu", 40, 70, 700, 440);
    form->visible = true;
    list = &ui.Add(*form, ControlKind::ListBox, "IdList", 10, 10, 200, 100);
    name = &ui.Add(*form, ControlKind::TextBox, "ID", 10, 120, 120, 20);
    name->max_length = 4;
    combo = &ui.Add(*form, ControlKind::ComboBox, "Cb", 10, 150, 120, 20, "选择");
    // List-only: the text "选择" is shown from the start although it is not one of the lines.
    combo->editable = false;
    for (const char* c : {"战士", "道士", "法师"}) combo->AddItem(c);
    expert = &ui.Add(*form, ControlKind::CheckBox, "Lzj", 10, 180, 120, 17, "专家模式");
    panel = &ui.Add(*form, ControlKind::Panel, "Pnet", 300, 10, 200, 100);
    // Positions are relative to the parent: this option lies at 5,5 in the panel, which is 345,85
    // on the screen. Having the panel as parent also makes the two options a group of their own.
    o1 = &ui.Add(*panel, ControlKind::OptionButton, "O1", 5, 5, 150, 17, "创建交易主机");
    o2 = &ui.Add(*panel, ControlKind::OptionButton, "O2", 5, 25, 150, 17, "加入交易主机");
    create = &ui.Add(*form, ControlKind::Button, "Command1", 10, 210, 80, 22, "登记");
    create->on_click = [this] { ++create_clicks; };
    form->default_button = create;
  }

  HeadlessWindow window;
  NullGfx gfx;
  ManualClock clock{1000};
  // Members are built in the order declared and destroyed in reverse, so the window, renderer and
  // clock handed to the Ui must stay above it.
  Ui ui;
  Control *form, *list, *name, *combo, *expert, *panel, *o1, *o2, *create;
  int create_clicks = 0;
};

TEST_F(UiTest, FindsByBareQualifiedAndArrayNames) {
  Control& second = ui.AddForm("Form2", "trade", 0, 0, 100, 100);
  Control& other = ui.Add(second, ControlKind::Button, "Command1", 0, 0, 10, 10);
  // ArrayName builds "Iitem(21)", and Index reads the number back from such a control; a plain
  // name gives -1.
  Control& item = ui.Add(*form, ControlKind::Image, Ui::ArrayName("Iitem", 21), 0, 0, 10, 10);
  EXPECT_EQ(ui.Find("Command1"), create) << "bare names: first form first";
  EXPECT_EQ(ui.Find("Form2.Command1"), &other);
  EXPECT_EQ(ui.Find("Form2"), &second);
  EXPECT_EQ(ui.Find("O2"), o2) << "controls inside panels are found";
  EXPECT_EQ(ui.Find("Iitem(21)"), &item);
  EXPECT_EQ(item.Index(), 21);
  EXPECT_EQ(create->Index(), -1);
  EXPECT_EQ(ui.Find("Nothing"), nullptr);
  // An unknown form name gives nothing, even though a Command1 exists elsewhere: a qualified name
  // does not fall back to the bare one.
  EXPECT_EQ(ui.Find("Form9.Command1"), nullptr);
  EXPECT_EQ(o1->OwnerForm(), form);
}

// Bringing a later form, or a later panel, to the front must not let its controls shadow the
// ones made first: a stand-in made after the real control is never the one a name finds.
TEST_F(UiTest, BareNamesFollowCreationOrderWhateverIsInFront) {
  Control& second = ui.AddForm("Form3", "backdrop", 0, 0, 800, 600);
  Control& later_label = ui.Add(second, ControlKind::Label, "Label2", 0, 0, 10, 10);
  Control& first_label = ui.Add(*panel, ControlKind::Label, "Label2", 0, 0, 10, 10);
  Control& box = ui.Add(*form, ControlKind::Panel, "Pbox", 0, 0, 50, 50);
  Control& in_box = ui.Add(box, ControlKind::Label, "Label9", 0, 0, 10, 10);
  ui.Add(*panel, ControlKind::Label, "Label9", 0, 0, 10, 10);  // made later, drawn earlier
  struct Step {
    const char* what;
    Control* to_front;
  };
  // The steps build on each other; the stacking order is not reset between them.
  const Step steps[] = {{"as made", nullptr},
                        {"second form in front", &second},
                        {"first panel in front", panel},
                        {"first form in front again", form}};
  for (const Step& s : steps) {
    if (s.to_front) ui.BringToFront(*s.to_front);
    // This label was made after the one in Form3, but its form is older: the order of the forms
    // decides first.
    EXPECT_EQ(ui.Find("Label2"), &first_label) << s.what;
    EXPECT_EQ(ui.Find("Form3.Label2"), &later_label) << s.what;
    EXPECT_EQ(ui.Find("Form1.Label2"), &first_label) << s.what;
    // Inside one form the age of the label itself counts. Pbox is newer than the option panel, yet
    // its label was made first, so walking the panels in turn would find the wrong one.
    EXPECT_EQ(ui.Find("Label9"), &in_box) << s.what;
    EXPECT_EQ(ui.Find("Form3"), &second) << s.what;
  }
}

// Answers are remembered between calls; a control added later must still change them: a name
// not found before, and a name whose first form in creation order gains a control of it.
TEST_F(UiTest, FindSeesControlsAddedAfterAnEarlierAnswer) {
  Control& second = ui.AddForm("Form4", "later", 0, 0, 100, 100);
  Control& in_second = ui.Add(second, ControlKind::Label, "Label5", 0, 0, 10, 10);
  EXPECT_EQ(ui.Find("Label5"), &in_second);
  EXPECT_EQ(ui.Find("Label6"), nullptr);
  EXPECT_EQ(ui.Find("Form5"), nullptr);
  // Made after the Label5 of Form4 but on an older form, so it has to take over the bare name that
  // was already answered.
  Control& in_first = ui.Add(*form, ControlKind::Label, "Label5", 0, 0, 10, 10);
  Control& new_label = ui.Add(second, ControlKind::Label, "Label6", 0, 0, 10, 10);
  Control& third = ui.AddForm("Form5", "last", 0, 0, 100, 100);
  EXPECT_EQ(ui.Find("Label5"), &in_first) << "the first form's control comes first";
  EXPECT_EQ(ui.Find("Form4.Label5"), &in_second);
  EXPECT_EQ(ui.Find("Label6"), &new_label);
  EXPECT_EQ(ui.Find("Form5"), &third);
}

TEST_F(UiTest, ClickReachesOnlyVisibleEnabledUncoveredControls) {
  EXPECT_TRUE(ui.Click("Command1"));
  EXPECT_EQ(create_clicks, 1);
  create->enabled = false;
  EXPECT_FALSE(ui.Click("Command1"));
  create->enabled = true;
  form->visible = false;
  EXPECT_FALSE(ui.Click("Command1")) << "a hidden form hides its controls";
  form->visible = true;
  // A panel laid over the whole button takes the click.
  Control& cover = ui.Add(*form, ControlKind::Panel, "Pcover", 0, 200, 200, 50);
  // The cover spans 0 to 200 by 200 to 250 in the form and the button 10 to 90 by 210 to 232, so
  // no free point of the button is left to click. Added last, the cover lies in front.
  EXPECT_FALSE(ui.Click("Command1"));
  cover.visible = false;
  EXPECT_TRUE(ui.Click("Command1"));
  EXPECT_EQ(create_clicks, 2);
}

TEST_F(UiTest, ClickCompletesOnlyWhenReleasedOverTheSameControl) {
  const Rect r = create->ScreenRect();
  window.PushMouseDown(r.left + 5, r.top + 5);
  // The button is 80 px wide, so 400 px to the right is well off it, and the release there must
  // not count as a click.
  window.PushMouseMove(r.left + 400, r.top + 5);
  window.PushMouseUp(r.left + 400, r.top + 5);
  ui.DispatchEvents();
  EXPECT_EQ(create_clicks, 0);
  window.PushClick(r.left + 5, r.top + 5, MouseButton::Right);
  ui.DispatchEvents();
  EXPECT_EQ(create_clicks, 0) << "right button does not click";
}

TEST_F(UiTest, MouseCaptureDeliversMovesAndUpToThePressedControl) {
  std::vector<std::string> seen;
  panel->on_mouse_down = [&](const MouseArgs& a) {
    seen.push_back("down " + std::to_string(a.x) + "," + std::to_string(a.y));
  };
  panel->on_mouse_move = [&](const MouseArgs& a) {
    seen.push_back("move " + std::to_string(a.x) + (a.left_held ? " held" : ""));
  };
  panel->on_mouse_up = [&](const MouseArgs&) { seen.push_back("up"); };
  const Rect r = panel->ScreenRect();
  // The options end at 42 px from the top of the panel, so a press at 60 hits the panel itself and
  // not one of them.
  window.PushMouseDown(r.left + 150, r.top + 60);
  window.PushMouseMove(r.left + 600, r.top + 60);  // far outside the panel
  window.PushMouseUp(r.left + 600, r.top + 60);
  ui.DispatchEvents();
  // Positions stay relative to the pressed panel even outside it: 600 is three times its width.
  EXPECT_EQ(seen, (std::vector<std::string>{"down 150,60", "move 600 held", "up"}));
}

TEST_F(UiTest, CheckBoxAndOptionGroups) {
  int checks = 0;
  expert->on_click = [&] { ++checks; };
  EXPECT_TRUE(ui.Click("Lzj"));
  EXPECT_TRUE(expert->Checked());
  EXPECT_EQ(checks, 1);
  ui.Click("Lzj");
  EXPECT_FALSE(expert->Checked());
  // Setting from code runs no handler.
  expert->SetChecked(true);
  EXPECT_EQ(checks, 2);

  Control& other_group = ui.Add(*form, ControlKind::OptionButton, "Oform", 300, 150, 100, 17, "x");
  // Set before the options are clicked, so that a choice in the panel wrongly clearing this button
  // would show.
  other_group.SetChecked(true);
  ui.Click("O1");
  EXPECT_TRUE(o1->Checked());
  ui.Click("O2");
  EXPECT_FALSE(o1->Checked());
  EXPECT_TRUE(o2->Checked());
  EXPECT_TRUE(other_group.Checked()) << "options in another container are another group";
}

TEST_F(UiTest, ListSelectionFollowsClicksAndEdits) {
  for (int i = 0; i < 20; ++i) list->AddItem("line " + std::to_string(i));
  // Choosing a line counts as a click on the list, so on_click runs just as it does for a mouse.
  int clicks = 0, doubles = 0;
  list->on_click = [&] { ++clicks; };
  list->on_dbl_click = [&] { ++doubles; };
  EXPECT_TRUE(ui.Choose("IdList", 15)) << "a line below the visible rows is scrolled into view";
  EXPECT_EQ(list->ListIndex(), 15);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ui.Choose("IdList", std::string_view("line 3")));
  EXPECT_EQ(list->ListIndex(), 3);
  // Twenty lines have the indexes 0 to 19; 20 is refused.
  EXPECT_FALSE(ui.Choose("IdList", 20));
  // By text, a padded column may be wider than the text asks for; other words never match.
  list->AddItem("张三      等级：1    普通");
  EXPECT_TRUE(ui.Choose("IdList", std::string_view("张三 等级：1 普通")));
  EXPECT_EQ(list->ListIndex(), 20);
  EXPECT_FALSE(ui.Choose("IdList", std::string_view("张三 等级：11 普通")));
  list->RemoveItem(20);
  EXPECT_TRUE(ui.DoubleClick("IdList"));
  EXPECT_EQ(doubles, 1);
  list->SetListIndex(3);
  list->RemoveItem(0);
  EXPECT_EQ(list->ListIndex(), 2) << "the selection stays on its line";
  list->RemoveItem(2);
  // Removing the selected line leaves nothing selected instead of passing the selection to a
  // neighbour.
  EXPECT_EQ(list->ListIndex(), -1);
  list->AddItem("first", 0);
  EXPECT_EQ(list->ItemText(0), "first");
  EXPECT_EQ(list->ItemText(99), "");
  // Arrow keys move the selection of a focused list.
  ui.Choose("IdList", 4);
  // The choice just made also gave the list the focus, without which the key would not reach it.
  ui.PressKey(Key::Down);
  EXPECT_EQ(list->ListIndex(), 5);
}

TEST_F(UiTest, DropDownComboTakesOnlyItsLines) {
  int picks = 0;
  combo->on_click = [&] { ++picks; };
  EXPECT_EQ(combo->text, "选择");
  EXPECT_FALSE(ui.Type("Cb", "abc")) << "a list-only combo takes no typing";
  EXPECT_TRUE(ui.Choose("Cb", std::string_view("法师")));
  EXPECT_EQ(combo->text, "法师");
  EXPECT_EQ(combo->ListIndex(), 2);
  EXPECT_EQ(picks, 1);
  // Opening and clicking outside the list closes it and picks nothing.
  ui.Click("Cb");
  // This point lies inside the form, which ends at 740,510, but on none of its controls, so the
  // click does nothing except close the list.
  window.PushClick(700, 500);
  ui.DispatchEvents();
  EXPECT_EQ(combo->text, "法师");
  EXPECT_EQ(picks, 1);
}

TEST_F(UiTest, EditableComboTakesTypedText) {
  Control& cheat = ui.Add(*form, ControlKind::ComboBox, "Citem", 300, 200, 150, 20, "绝强金创药包");
  cheat.AddItem("金创药");
  int changes = 0;
  cheat.on_change = [&] { ++changes; };
  ui.Click("Citem");
  EXPECT_TRUE(ui.Type("Citem", "X"));
  EXPECT_EQ(cheat.text, "X绝强金创药包") << "the caret went where the text was clicked";
  // One call of the change handler for the typed text.
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(ui.Choose("Citem", 0));
  EXPECT_EQ(cheat.text, "金创药");
}

TEST_F(UiTest, TextBoxCountsCharactersNotBytes) {
  int changes = 0;
  name->on_change = [&] { ++changes; };
  EXPECT_TRUE(ui.Type("ID", "张三丰大侠"));
  EXPECT_EQ(name->text, "张三丰大") << "at most 4 characters";
  ui.PressKey(Key::Backspace);
  EXPECT_EQ(name->text, "张三丰");
  ui.PressKey(Key::Home);
  ui.PressKey(Key::Delete);
  EXPECT_EQ(name->text, "三丰");
  ui.PressKey(Key::End);
  ui.Type("ID", "\r\nA");
  EXPECT_EQ(name->text, "三丰A") << "no line breaks in a single-line box";
  // The first typing, Backspace, Delete and the typed "A" make four changes; Home and End only
  // move the caret, and the characters cut off by the length limit add none.
  EXPECT_EQ(changes, 4);
  ui.PressKey(Key::Enter);
  EXPECT_EQ(create_clicks, 1) << "Enter presses the form's default button";
  name->read_only = true;
  // Type reports false for a read-only box.
  EXPECT_FALSE(ui.Type("ID", "B"));
}

TEST_F(UiTest, TextInputFollowsTheFocus) {
  ui.Click("ID");
  EXPECT_TRUE(window.TextInputActive());
  window.PushText("甲");
  ui.DispatchEvents();
  EXPECT_EQ(name->text, "甲");
  ui.Click("Command1");
  EXPECT_FALSE(window.TextInputActive());
  window.PushText("乙");
  ui.DispatchEvents();
  EXPECT_EQ(name->text, "甲") << "text goes nowhere once a button has the focus";
  ui.Click("ID");
  name->visible = false;
  // No event is queued here; the dispatch itself has to notice that the focused box is hidden and
  // take the focus away.
  ui.DispatchEvents();
  EXPECT_FALSE(window.TextInputActive()) << "a hidden box gives up the input method";
  EXPECT_EQ(ui.Focused(), nullptr);
}

TEST_F(UiTest, MultiLineLogScrollsToItsEnd) {
  Control& log = ui.Add(*form, ControlKind::TextBox, "T", 300, 250, 200, 60);
  log.multi_line = true;
  log.read_only = true;
  // Read-only stops typing, not text appended from code. Each append scrolls the box so that its
  // last line is in view.
  for (int i = 0; i < 30; ++i) log.AppendText("■ 第" + std::to_string(i) + "行\r\n");
  EXPECT_GT(log.top_index, 20);
  const int bottom = log.top_index;
  const Rect r = log.ScreenRect();
  Event wheel;
  wheel.kind = EventKind::Wheel;
  // One notch away from the user scrolls three lines back, so two notches end six lines above the
  // bottom.
  wheel.wheel = 1;
  wheel.x = r.left + 5;
  wheel.y = r.top + 5;
  // Handed straight to the Ui, past the window's queue, so no dispatch is needed.
  ui.HandleEvent(wheel);
  EXPECT_EQ(log.top_index, bottom - 3);
  ui.HandleEvent(wheel);
  EXPECT_EQ(log.top_index, bottom - 6);
  EXPECT_FALSE(ui.Type("T", "x")) << "read-only";
}

TEST_F(UiTest, KeyPreviewSeesKeysBeforeTheFocusedControl) {
  std::vector<std::string> order;
  // With key_preview the form's handler runs first and the focused control still gets the key
  // afterwards; without it the form's handler is not called.
  form->key_preview = true;
  form->on_key_down = [&](const KeyArgs& k) { order.push_back(std::string("form ") + std::string(KeyName(k.key))); };
  name->on_key_down = [&](const KeyArgs& k) { order.push_back(std::string("box ") + std::string(KeyName(k.key))); };
  ui.Click("ID");
  ui.PressKey(Key::F5);
  EXPECT_EQ(order, (std::vector<std::string>{"form F5", "box F5"}));
  form->key_preview = false;
  order.clear();
  ui.PressKey(Key::F6);
  EXPECT_EQ(order, (std::vector<std::string>{"box F6"}));
}

TEST_F(UiTest, TimersFireOnlyFromDispatch) {
  Control& timer = ui.Add(*form, ControlKind::Timer, "TimerFps", 0, 0, 0, 0);
  int fired = 0;
  timer.on_timer = [&] { ++fired; };
  timer.SetTimer(1000, true);
  // Five intervals pass before the first dispatch, and they are worth a single firing.
  clock.Advance(5000);
  EXPECT_EQ(fired, 0) << "time alone fires nothing";
  ui.DispatchEvents();
  EXPECT_EQ(fired, 1) << "a late timer fires once, no catch-up";
  // After the late firing a full interval has to pass again: 999 ms are too few, one more is
  // enough.
  clock.Advance(999);
  ui.DispatchEvents();
  EXPECT_EQ(fired, 1);
  clock.Advance(1);
  ui.DispatchEvents();
  EXPECT_EQ(fired, 2);
  timer.SetTimer(1000, false);
  clock.Advance(5000);
  ui.DispatchEvents();
  EXPECT_EQ(fired, 2);
  form->visible = false;  // timers of hidden forms still run
  timer.SetTimer(400, true);
  clock.Advance(400);
  ui.DispatchEvents();
  EXPECT_EQ(fired, 3);
}

TEST_F(UiTest, ResponderAnswersModalBoxesAndHistoryKeepsTheTexts) {
  std::vector<ModalAnswer> script{{MsgResult::Cancel, ""}, {MsgResult::Ok, "250"}};
  // Each box takes the front answer and removes it, so the script needs one entry for each box the
  // test opens: front() on an empty vector is undefined. With a responder set, no queued input is
  // needed.
  ui.SetResponder([&](const ModalRequest&) {
    ModalAnswer a = script.front();
    script.erase(script.begin());
    return a;
  });
  EXPECT_EQ(ui.MsgBox("确实要退出游戏吗？", MsgButtons::OkCancel), MsgResult::Cancel);
  EXPECT_EQ(ui.InputBox("请输入要存储的金币数：", "金币存储"), "250");
  ASSERT_EQ(ui.ModalHistory().size(), 2u);
  EXPECT_EQ(ui.ModalHistory()[0].request.text, "确实要退出游戏吗？");
  EXPECT_EQ(ui.ModalHistory()[0].request.buttons, MsgButtons::OkCancel);
  EXPECT_EQ(ui.ModalHistory()[1].request.title, "金币存储");
  EXPECT_EQ(ui.ModalHistory()[1].request.kind, ModalKind::Input);
}

TEST_F(UiTest, ModalBoxAnswersPushedInputAndLeavesLaterEventsQueued) {
  // Typed text and Enter answer the input box; the click queued behind stays for the form.
  const Rect r = create->ScreenRect();
  window.PushText("12");
  window.PushKeyPress(Key::Enter);
  window.PushClick(r.left + 3, r.top + 3);
  // The typed "12" lands behind the default "9". The box reads events up to the Enter that closes
  // it and no further.
  EXPECT_EQ(ui.InputBox("数量", "", "9"), "912");
  EXPECT_EQ(create_clicks, 0) << "nothing reached the form while the box was open";
  ui.DispatchEvents();
  EXPECT_EQ(create_clicks, 1);
  // No input left: the box answers for the user the safe way.
  EXPECT_EQ(ui.MsgBox("删除?", MsgButtons::YesNo), MsgResult::No);
  // With a single button there is nothing to refuse, so the unattended answer is Ok; the yes-or-no
  // box above gets No.
  EXPECT_EQ(ui.MsgBox("好", MsgButtons::Ok), MsgResult::Ok);
  // Esc refuses.
  window.PushMouseMove(1, 1);
  window.PushKeyPress(Key::Escape);
  EXPECT_EQ(ui.MsgBox("确定?", MsgButtons::OkCancel), MsgResult::Cancel);
  // One input box and three message boxes, whether answered by input or left unattended.
  EXPECT_EQ(ui.ModalHistory().size(), 4u);
}

TEST_F(UiTest, ModalWaitRunsTimersBetweenItsPolls) {
  Control& timer = ui.Add(*form, ControlKind::Timer, "Timer1", 0, 0, 0, 0);
  int fired = 0;
  // The timer itself answers the box: proves the box dispatched timers while waiting.
  timer.on_timer = [&] {
    ++fired;
    window.PushKeyPress(Key::Enter);
  };
  // The test does not advance the clock, so these 10 ms have to pass inside the box's own waiting.
  timer.SetTimer(10, true);
  window.PushMouseMove(5, 5);  // keeps the headless box waiting for one round
  EXPECT_EQ(ui.MsgBox("等待", MsgButtons::OkCancel), MsgResult::Ok);
  // The Enter pushed by the first firing closes the box before the timer can run again.
  EXPECT_EQ(fired, 1);
}

// A handler that asks the loop above for a change ends the dispatch after itself: the events
// behind it and the timers wait for the next dispatch.
TEST_F(UiTest, YieldLeavesTheLaterEventsAndTimersForTheNextDispatch) {
  Control& timer = ui.Add(*form, ControlKind::Timer, "Timer1", 0, 0, 0, 0);
  int fired = 0;
  timer.on_timer = [&] { ++fired; };
  timer.SetTimer(10, true);
  create->on_click = [this] {
    ++create_clicks;
    ui.Yield();
  };
  const Rect r = create->ScreenRect();
  window.PushClick(r.left + 3, r.top + 3);
  window.PushClick(r.left + 3, r.top + 3);
  // Both clicks and the timer are now due in the same dispatch, yet it may handle just the first
  // click.
  clock.Advance(10);
  ui.DispatchEvents();
  EXPECT_EQ(create_clicks, 1);
  EXPECT_EQ(fired, 0);
  // The second click yields as well, so the timer has to wait for a third dispatch.
  ui.DispatchEvents();
  EXPECT_EQ(create_clicks, 2);
  create->on_click = [this] { ++create_clicks; };
  ui.DispatchEvents();
  EXPECT_EQ(fired, 1) << "a dispatch that did not yield runs the timers";
}

// Once the program is ending nothing more is handled, and no box waits for an answer.
TEST_F(UiTest, StopEndsTheDispatchAndEveryModalBox) {
  Control& timer = ui.Add(*form, ControlKind::Timer, "Timer1", 0, 0, 0, 0);
  // The box is waiting when the program is told to end; the Enter behind would answer OK.
  timer.on_timer = [&] {
    ui.Stop();
    window.PushKeyPress(Key::Enter);
  };
  timer.SetTimer(10, true);
  window.PushMouseMove(5, 5);  // keeps the headless box waiting for one round
  // Stop wins over the Enter queued behind it: a box cut short answers with its refusal, which is
  // Cancel for these buttons.
  EXPECT_EQ(ui.MsgBox("等待", MsgButtons::OkCancel), MsgResult::Cancel);
  EXPECT_TRUE(ui.Stopped());
  // The first box is recorded because it was really open; those after the stop are not, so the
  // count stays at 1.
  ASSERT_EQ(ui.ModalHistory().size(), 1u);

  // Later boxes give their refusal without being shown, with or without a responder.
  EXPECT_EQ(ui.MsgBox("删除?", MsgButtons::YesNo), MsgResult::No);
  ui.SetResponder([](const ModalRequest&) { return ModalAnswer{MsgResult::Ok, "5"}; });
  // The responder would answer "5", so an empty text shows it is no longer asked.
  EXPECT_EQ(ui.InputBox("数量"), "");
  EXPECT_EQ(ui.ModalHistory().size(), 1u);

  // Dispatches do nothing: neither the queued events nor the timers.
  int fired = 0;
  timer.on_timer = [&] { ++fired; };
  const Rect r = create->ScreenRect();
  window.PushClick(r.left + 3, r.top + 3);
  // The timer is still switched on with its 10 ms interval, so after this it is due and only the
  // stop keeps it from firing.
  clock.Advance(100);
  ui.DispatchEvents();
  EXPECT_EQ(create_clicks, 0);
  EXPECT_EQ(fired, 0);
}

// A handler that ends the program ends its dispatch: the click behind it is never handled.
TEST_F(UiTest, StopInAHandlerDropsTheEventsBehindIt) {
  // Placed from 100 to 180, beside the first button, which ends at 90, so the two clicks go to
  // different buttons.
  Control* quit = &ui.Add(*form, ControlKind::Button, "Quit", 100, 210, 80, 22, "退出");
  quit->on_click = [this] { ui.Stop(); };
  const Rect q = quit->ScreenRect(), r = create->ScreenRect();
  window.PushClick(q.left + 3, q.top + 3);
  window.PushClick(r.left + 3, r.top + 3);
  ui.DispatchEvents();
  EXPECT_EQ(create_clicks, 0);
}

TEST_F(UiTest, CloseRequestGoesToTheHandlerOrMarksQuit) {
  window.PushClose();
  ui.DispatchEvents();
  EXPECT_TRUE(ui.QuitRequested());
  int asked = 0;
  // With this handler set, a close request is passed to it, and the handler decides what happens.
  ui.on_close_request = [&] { ++asked; };
  window.PushClose();
  ui.DispatchEvents();
  EXPECT_EQ(asked, 1);
}

TEST_F(UiTest, ToolTipShowsAfterTheMouseRests) {
  create->tool_tip = "快捷键（U）";
  const Rect r = create->ScreenRect();
  window.PushMouseMove(r.left + 2, r.top + 2);
  ui.DispatchEvents();
  ui.Render();
  auto tip_drawn = [&] {
    for (const std::string& t : gfx.TextsDrawn())
      if (t == "快捷键（U）") return true;
    return false;
  };
  // The pointer has only just arrived, so the frame drawn at once must be without the tip.
  EXPECT_FALSE(tip_drawn());
  clock.Advance(600);
  ui.DispatchEvents();
  // Drops the texts recorded for the first frame, so the next check sees the second one alone.
  gfx.ClearCalls();
  ui.Render();
  EXPECT_TRUE(tip_drawn());
}

// A tip stayed where its button had been once the button moved away from the resting pointer.
TEST_F(UiTest, ToolTipGoesWhenItsControlLeavesThePointer) {
  create->tool_tip = "快捷键（U）";
  // Clears the record and renders anew on each call, so the answer is about the present frame and
  // not an earlier one.
  auto tip_drawn = [&] {
    gfx.ClearCalls();
    ui.Render();
    for (const std::string& t : gfx.TextsDrawn())
      if (t == "快捷键（U）") return true;
    return false;
  };
  struct Case {
    const char* what;
    std::function<void()> away;
  };
  const Case cases[] = {
      {"moved from under the pointer", [&] { create->Move(create->left, create->top + 100); }},
      {"hidden", [&] { create->visible = false; }},
      {"covered by a panel",
       [&] {
         ui.BringToFront(*panel);
         panel->Move(create->left, create->top, 200, 100);
       }},
      {"the pointer left the window", [&] { window.PushMouseMove(-1, -1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one fixture, and each leaves the button moved, hidden, covered or without
    // the pointer. The panel stays in front after its case, but back at 300,10 it no longer
    // overlaps the button.
    create->Move(10, 210);
    create->visible = true;
    panel->Move(300, 10);
    const Rect r = create->ScreenRect();
    window.PushMouseMove(r.left + 2, r.top + 2);
    ui.DispatchEvents();
    clock.Advance(600);
    ui.DispatchEvents();
    ASSERT_TRUE(tip_drawn());
    c.away();
    // Apart from the last case the mouse does not move, so the dispatch has to find out by itself
    // that the button is no longer under the pointer.
    ui.DispatchEvents();
    EXPECT_FALSE(tip_drawn());
  }
}

TEST_F(UiTest, LeavingRunsOnceWhenThePointerIsNoLongerOverTheControl) {
  int leaves = 0;
  create->on_mouse_leave = [&] { ++leaves; };
  const Rect r = create->ScreenRect();
  window.PushMouseMove(r.left + 2, r.top + 2);
  window.PushMouseMove(r.left + 5, r.top + 5);
  ui.DispatchEvents();
  EXPECT_EQ(leaves, 0) << "moves inside the control";
  const Rect other = expert->ScreenRect();
  window.PushMouseMove(other.left + 2, other.top + 2);
  // The second move is already outside the button; leaving must not be reported again for it.
  window.PushMouseMove(other.left + 4, other.top + 2);
  ui.DispatchEvents();
  EXPECT_EQ(leaves, 1);

  // Back over it, then it goes from under the resting pointer.
  window.PushMouseMove(r.left + 2, r.top + 2);
  ui.DispatchEvents();
  create->visible = false;
  ui.DispatchEvents();
  // A second dispatch with the button still hidden must not report the same leaving twice.
  ui.DispatchEvents();
  EXPECT_EQ(leaves, 2);
}

TEST_F(UiTest, DrawingPlacesTheGameScreenSurfaceUnscaledAtItsPanel) {
  const SurfaceId screen = gfx.CreateSurface(720, 448);
  // Drawing goes to the surface from here on, not to the window.
  gfx.SetTarget(screen);
  gfx.Clear(Color{0, 0, 255, 255});
  // One red pixel marks the surface's top left corner, so a shift or a scaling shows up in the
  // presented picture.
  gfx.FillRect(Rect{0, 0, 1, 1}, Color{255, 0, 0, 255});
  Control& game = ui.AddForm("Game", "", 39, 76, 722, 450);
  game.visible = true;
  Control& box = ui.Add(game, ControlKind::Panel, "GameScreen", 0, 0, 722, 450);
  box.surface = screen;
  ui.Render();
  const Image& shown = gfx.LastPresented();
  EXPECT_EQ(shown.At(39, 76), (Color{255, 0, 0, 255}));
  EXPECT_EQ(shown.At(40, 76), (Color{0, 0, 255, 255}));
  // The surface is 2 px smaller each way than its panel. Its last pixel, 719,447, must land at
  // 758,523; stretched to the panel it would end further out.
  EXPECT_EQ(shown.At(39 + 719, 76 + 447), (Color{0, 0, 255, 255}));
  EXPECT_EQ(shown.At(38, 76), (Color{0, 0, 0, 255})) << "the backdrop around it stays black";
  EXPECT_EQ(gfx.SurfaceSize(screen), (Size{720, 448}));
}

TEST_F(UiTest, DrawShowsCaptionsAndHidesHiddenControls) {
  Control& hidden = ui.Add(*form, ControlKind::Label, "Lhidden", 500, 300, 100, 20, "看不见");
  hidden.visible = false;
  Control& label = ui.Add(*form, ControlKind::Label, "Lshown", 500, 330, 100, 20, "看得见");
  label.fore_colour = Color{255, 255, 0, 255};
  ui.Render();
  const auto texts = gfx.TextsDrawn();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "看得见"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "登记"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "选择"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "看不见"), texts.end());
  const Rect r = label.ScreenRect();
  // Looks for the label's own colour in the frame, just inside its corner, so the text colour is
  // checked as well as the text.
  EXPECT_EQ(gfx.LastPresented().At(r.left + 1, r.top + 1), (Color{255, 255, 0, 255}));
}

TEST(WindowTimers, SurviveTheTickCountWrapping) {
  WindowTimers timers;
  int fired = 0;
  const auto id = timers.Add(100, [&] { ++fired; });
  // Starts 16 ticks before the 32-bit count wraps. At 0xFFFFFFFF only 15 ms have passed; at 0x54
  // it is 16 + 84 = 100, which is due. Comparing the raw tick values instead of their unsigned
  // difference would go wrong here.
  timers.SetEnabled(id, true, 0xFFFFFFF0u);
  timers.Run(0xFFFFFFFFu);
  EXPECT_EQ(fired, 0);
  timers.Run(0x54u);  // 100 ms after the start, across the wrap
  EXPECT_EQ(fired, 1);
  timers.SetInterval(id, 0, 0x60u);
  timers.Run(0x10000u);
  EXPECT_EQ(fired, 1) << "interval 0 never fires";
}

TEST(HeadlessWindow, KeyStateFollowsEventsAsTheyAreHandedOut) {
  HeadlessWindow w;
  w.PushKey(Key::Tab, true);
  EXPECT_FALSE(w.IsKeyDown(Key::Tab)) << "not before it is polled";
  std::vector<Event> events;
  // Polling adds to the vector without clearing it, which is why the one event here and the two of
  // the next poll make three at the end.
  w.PollEvents(events);
  EXPECT_TRUE(w.IsKeyDown(Key::Tab));
  w.PushKey(Key::Tab, false);
  w.PushMouseDown(3, 4, MouseButton::Right);
  w.PollEvents(events);
  EXPECT_FALSE(w.IsKeyDown(Key::Tab));
  EXPECT_TRUE(w.IsMouseDown(MouseButton::Right));
  EXPECT_EQ(w.MousePosition(), (Point{3, 4}));
  EXPECT_EQ(events.size(), 3u);
}

TEST(Keys, NamesRoundTrip) {
  // Each key from 1 up to Count needs a name of its own: a missing or shared name breaks the way
  // back.
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    const Key key = static_cast<Key>(k);
    EXPECT_EQ(KeyFromName(KeyName(key)), key) << KeyName(key);
  }
  // Names are matched in any letter case, and an unknown one gives None.
  EXPECT_EQ(KeyFromName("escape"), Key::Escape);
  EXPECT_EQ(KeyFromName("nope"), Key::None);
  EXPECT_EQ(KeyForChar('q'), Key::Q);
  EXPECT_EQ(KeyForChar('7'), Key::D7);
  EXPECT_EQ(KeyForChar('#'), Key::None);
}

}  // namespace

// Line breaking of labels and tooltips (null font: 12 px a Chinese character, 6 px otherwise).
TEST(WrapText, KeepsPunctuationOnItsSideAndWordsWhole) {
  struct Case {
    const char* what;
    const char* text;
    int width;
    std::vector<std::string> lines;
  };
  // In the first case 48 px hold exactly the four characters before the full stop, but as that may
  // not start a line, it takes the last of them down with it. A blank at a break stays at the end
  // of the upper line and counts towards its width: "ab " fills 18 px.
  const Case cases[] = {
      {"a full stop never starts a line", "你好世界。", 48, {"你好世", "界。"}},
      {"nor a colon", "攻击力：20", 36, {"攻击", "力：20"}},
      {"an opening bracket never ends one", "他说『好』", 36, {"他说", "『好』"}},
      {"Chinese breaks between any two characters", "一二三四五", 36, {"一二三", "四五"}},
      {"words break at blanks", "ab cd", 18, {"ab ", "cd"}},
      {"a word wider than the line is cut", "abcdefgh", 24, {"abcd", "efgh"}},
      {"a paragraph keeps its leading blank", " 你", 100, {" 你"}},
      {"each paragraph wraps alone", "一二\r\n三", 100, {"一二", "三"}},
      {"a number keeps its unit", "需要一1点", 48, {"需要一", "1点"}},
      {"a label keeps its value after a colon", "消耗MP：2", 48, {"消耗", "MP：2"}},
      {"a Chinese label keeps its number across a blank", "幸运+1 攻击 3-9", 60, {"幸运+1 ", "攻击 3-9"}},
      {"only the unit: the next character breaks again", "1点点点", 24, {"1点", "点点"}},
      {"a blank between words still breaks", "一二 三四", 36, {"一二 ", "三四"}},
  };
  // Serves only to measure text; nothing is drawn.
  platform::NullGfx gfx(100, 100);
  for (const Case& c : cases) EXPECT_EQ(platform::ui_layout::WrapText(gfx, c.text, c.width), c.lines) << c.what;
}
