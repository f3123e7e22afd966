/*
 * Builds the game-master panel from code and connects its controls to the cheat actions.
 * BuildCheatPanel stacks the rows from top to bottom at fixed heights, and each row adds its
 * heading, inputs and a button. The handlers read the inputs by control name at the moment of the
 * click, so the names used when adding a control and when reading it must match. The panel starts
 * hidden; ToggleCheatPanel shows and hides it and marks the character the first time.
 */
#include "gm/cheat_panel.h"

#include <string>
#include <string_view>

#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "gm/cheat_actions.h"
#include "gm/cheat_lists.h"
#include "platform/ui.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kLeft = 8, kTop = 8, kWidth = 232, kHeight = 388;
// kFieldWidth and kButtonLeft fit together: a field runs from 8 to 158 and its button from 164 to
// 224, which leaves the 8 margin inside the width of 232.
constexpr int kMargin = 8, kRow = 22, kFieldWidth = 150;
constexpr int kButtonLeft = 164, kButtonWidth = 60;
constexpr int kHalf = kWidth / 2;
constexpr platform::Color kBand{24, 48, 140, 255};
constexpr platform::Color kBandText{240, 240, 255, 255};

// The text a control shows now; empty for a missing one.
std::string TextOf(Game& game, std::string_view name) {
  const Control* c = game.ui().Find(name);
  return c != nullptr ? c->text : std::string();
}

// The chosen line of a list box; empty when none is chosen.
std::string ChosenLine(Game& game, std::string_view name) {
  const Control* c = game.ui().Find(name);
  return c != nullptr ? c->ItemText(c->ListIndex()) : std::string();
}

void Heading(Game& game, Control& panel, const std::string& name, int top, const char* caption) {
  Control& band = game.ui().Add(panel, ControlKind::Label, name, 0, top, kWidth, 18, caption);
  band.back_colour = kBand;
  band.fore_colour = kBandText;
  band.align = platform::Align::Centre;
}

// A template because the name lists come as spans and any range of string views will do. The box
// is editable, so text outside the list can be typed and the actions must cope with unknown names.
template <typename Names>
Control& Combo(Game& game, Control& panel, const char* name, int top, int width, const char* initial, Names names) {
  Control& box = game.ui().Add(panel, ControlKind::ComboBox, name, kMargin, top, width, 20, initial);
  box.editable = true;
  for (std::string_view n : names) box.AddItem(std::string(n));
  return box;
}

// `action` is a plain function pointer, so a lambda passed here cannot capture anything and must
// reach its inputs through the Game it receives.
Control& Button(Game& game, Control& panel, const char* name, int left, int top, int width, const char* caption,
                void (*action)(Game&)) {
  Control& b = game.ui().Add(panel, ControlKind::Button, name, left, top, width, 22, caption);
  // Holds `game` by reference, so the Game must outlive the button.
  b.on_click = [&game, action] { action(game); };
  return b;
}

void SwitchBox(Game& game, Control& panel, CheatSwitch which, int left, int top, const char* caption) {
  Control& box = game.ui().Add(panel, ControlKind::CheckBox, std::string(CheatSwitchBox(which)), left, top,
                               kHalf - kMargin, 20, caption);
  // Reads the box's state when the handler runs, after the click. It holds `box` by reference, so
  // the control must keep its address as long as it can be clicked.
  box.on_click = [&game, &box, which] { SetCheatSwitch(game, which, box.Checked()); };
}

void ItemRow(Game& game, Control& panel, int top) {
  Heading(game, panel, "LzbTitle1", top, "道具制造");
  Combo(game, panel, "Citem", top + kRow, kFieldWidth, "绝强金创药包", CheatItemNames());
  Button(game, panel, "Command17", kButtonLeft, top + kRow, kButtonWidth, "得到",
         [](Game& g) { GiveCheatItem(g, TextOf(g, "Citem")); });
}

void StatRow(Game& game, Control& panel, int top) {
  Heading(game, panel, "LzbTitle2", top, "属性上限修改");
  Combo(game, panel, "Cchange", top + kRow, 90, "血量", CheatStatNames());
  // Starts at 104 and is 54 wide, so it ends at 158, in line with the full-width fields of the
  // other rows.
  game.ui().Add(panel, ControlKind::TextBox, "Tcc", kMargin + 96, top + kRow, 54, 20, "0");
  Button(game, panel, "Command18", kButtonLeft, top + kRow, kButtonWidth, "确认",
         [](Game& g) { ChangeCheatStat(g, TextOf(g, "Cchange"), TextOf(g, "Tcc")); });
}

void MapRow(Game& game, Control& panel, int top) {
  Heading(game, panel, "LzbTitle3", top, "地图移动");
  Combo(game, panel, "Cmap", top + kRow, kFieldWidth, "无名村", CheatPlaceNames());
  Button(game, panel, "Command19", kButtonLeft, top + kRow, kButtonWidth, "移动",
         [](Game& g) { MoveToCheatPlace(g, TextOf(g, "Cmap")); });
}

void SwitchRows(Game& game, Control& panel, int top) {
  Button(game, panel, "Command22", kMargin, top, kHalf - kMargin - 4, "解锁全部技能", UnlockAllSkills);
  Button(game, panel, "Command23", kHalf + 4, top, kHalf - kMargin - 4, "生命魔法加满", FillHpAndMp);
  // With `top` at 154 the boxes start at 182. The third row begins at 226 and ends at 246, just
  // above the monster heading at 252.
  const int boxes = top + 28;
  SwitchBox(game, panel, CheatSwitch::Invisible, kMargin, boxes, "隐身模式");
  SwitchBox(game, panel, CheatSwitch::HpLock, kHalf + 4, boxes, "生命锁定");
  SwitchBox(game, panel, CheatSwitch::EverySlash, kMargin, boxes + kRow, "刀刀斩空");
  SwitchBox(game, panel, CheatSwitch::MpLock, kHalf + 4, boxes + kRow, "魔法锁定");
  SwitchBox(game, panel, CheatSwitch::EveryFireDragon, kMargin, boxes + 2 * kRow, "刀刀火龙");
}

void MonsterRow(Game& game, Control& panel, int top) {
  Heading(game, panel, "LzbTitle4", top, "怪物召唤");
  // The list takes the height that is left: 388 - 252 - 22 - 8 = 106, which ends it 8 above the
  // panel's lower edge. Moving the row or changing kHeight resizes it.
  Control& list = game.ui().Add(panel, ControlKind::ListBox, "MobList", kMargin, top + kRow, kFieldWidth,
                                kHeight - top - kRow - kMargin);
  for (std::string_view n : CheatMonsterNames()) list.AddItem(std::string(n));
  Button(game, panel, "Command24", kButtonLeft, top + kRow, kButtonWidth, "召唤",
         [](Game& g) { SummonCheatMonster(g, ChosenLine(g, "MobList")); });
}

// Nothing shows the box; it only silences the keys while shown.
void CommandBox(Game& game, Control& form) {
  // A child of the form rather than of the panel, so showing or hiding the panel does not affect
  // it.
  Control& box = game.ui().Add(form, ControlKind::TextBox, std::string(kCheatCommandBox), kLeft, 372, 300, 20);
  box.visible = false;
}

}  // namespace

void BuildCheatPanel(Game& game) {
  // Makes a second call harmless; otherwise controls with the same names would be added twice and
  // lookups by name would be ambiguous.
  if (game.ui().Find(kCheatPanel) != nullptr) return;
  Control* form = game.ui().Find(kMainForm);
  if (form == nullptr) return;
  Control& panel = game.ui().Add(*form, ControlKind::Panel, std::string(kCheatPanel), kLeft, kTop, kWidth, kHeight);
  panel.visible = false;
  panel.border = true;
  ItemRow(game, panel, 4);
  StatRow(game, panel, 54);
  MapRow(game, panel, 104);
  SwitchRows(game, panel, 154);
  MonsterRow(game, panel, 252);
  // Checked apart from the panel, because the box may already be on the form when the panel is
  // not.
  if (game.ui().Find(kCheatCommandBox) == nullptr) CommandBox(game, *form);
}

void ToggleCheatPanel(Game& game) {
  if (game.hero.ID.empty()) return;
  // CheatAccount serves as the record that the notice was given, so later presses go straight to
  // the toggle. The mark is set after the box is answered, and the panel opens on that same press.
  if (!game.world.CheatAccount) {
    game.ui().MsgBox(kCheatNotice, platform::MsgButtons::Ok, kCheatNoticeTitle);
    game.world.CheatAccount = true;
    game.hero.M[kSkillSlotCount] = "作弊";
  }
  // Decided once and used for both steps, since the first one changes what ControlShown would
  // answer.
  const bool show = !ControlShown(game, kCheatPanel);
  ShowControl(game, kCheatPanel, show);
  // Raised only when it has just been shown, so that other windows do not cover it. When hiding,
  // the lookup is skipped.
  if (platform::Control* panel = show ? game.ui().Find(kCheatPanel) : nullptr) game.ui().BringToFront(*panel);
}

bool CheatFieldFocused(Game& game) {
  // Tested before the focus, so a field that keeps the focus in a hidden panel does not block the
  // game's keys.
  if (!ControlShown(game, kCheatPanel)) return false;
  const Control* focus = game.ui().Focused();
  if (focus == nullptr) return false;
  // These are the controls that take typed text. The monster list and the buttons are left out, so
  // the game's keys still work while one of them has the focus.
  for (std::string_view field : {"Citem", "Cchange", "Tcc", "Cmap"})
    if (focus->Name() == field) return true;
  return false;
}

}  // namespace realm
