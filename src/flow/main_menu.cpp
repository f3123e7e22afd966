/*
 * Builds the main menu as a hidden panel on the main form and answers its clicks. BuildMainMenu
 * creates the controls and wires them to handlers; those handlers find the list, class box and
 * help panel again by name, so a renamed control must be renamed in both places. Loading, deleting
 * and creating characters is passed on to other modules, with the selected list index as the link
 * for the first two.
 */
#include "flow/main_menu.h"

#include "audio/sound.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "flow/quit_question.h"
#include "platform/ui.h"
#include "saves/character_creation.h"
#include "saves/character_list.h"
#include "saves/load_game.h"
#include "saves/save_file.h"
#include "trade/trade_setup.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kMenuWidth = 470, kMenuHeight = 330;
constexpr int kButtonWidth = 82, kButtonHeight = 28;

// Runs on every mouse move over several controls, so it asks first whether the panel is shown and
// otherwise leaves it alone.
void HideHelp(Game& game) {
  if (ControlShown(game, "Phelp")) ShowControl(game, "Phelp", false);
}

// Spreads five buttons evenly, with equal gaps between them and at both edges. The gap is (470 - 5
// * 82) / 6 = 10, so index 0 starts at x = 10 and index 4 at 378, ending at 460. A sixth button
// would need the 5 and the 6 changed too.
Control& AddButton(Game& game, Control& menu, const char* name, const char* caption, int index) {
  const int gap = (kMenuWidth - 5 * kButtonWidth) / 6;
  return game.ui().Add(menu, ControlKind::Button, name, gap + index * (kButtonWidth + gap), 236, kButtonWidth,
                       kButtonHeight, caption);
}

void BuildNewCharacterRow(Game& game, Control& menu) {
  platform::Ui& ui = game.ui();
  ui.Add(menu, ControlKind::Label, "LIdCaption", 24, 200, 52, 22, "角色名");
  Control& id = ui.Add(menu, ControlKind::TextBox, "ID", 78, 198, 90, 24);
  id.max_length = 4;
  id.on_mouse_move = [&game](const platform::MouseArgs&) { HideHelp(game); };
  Control& cb = ui.Add(menu, ControlKind::ComboBox, "Cb", 184, 198, 96, 24, "选择");
  // These texts must stay identical to the ones ClassDescription compares with, or choosing a
  // class brings no description.
  for (const char* zhiye : {"战士", "道士", "法师"}) cb.AddItem(zhiye);
  cb.on_click = [&game] { OnClassChosen(game); };
  ui.Add(menu, ControlKind::CheckBox, "Lzj", 298, 200, 110, 22, "专家模式");
}

// Starts hidden; OnClassChosen shows it, and moving the mouse over the text itself hides it again.
void BuildHelp(Game& game, Control& menu) {
  platform::Ui& ui = game.ui();
  Control& help = ui.Add(menu, ControlKind::Panel, "Phelp", 24, 272, kMenuWidth - 48, 54);
  help.visible = false;
  help.border = true;
  // The text fills the panel less about 5 pixels each way.
  Control& text = ui.Add(help, ControlKind::Label, "HelpText", 2, 2, help.width - 80 / 15, help.height - 80 / 15);
  text.on_mouse_move = [&game](const platform::MouseArgs&) { HideHelp(game); };
}

}  // namespace

// Compares the whole text, so the box's starting text "选择" matches nothing and gives an empty
// string.
std::string ClassDescription(std::string_view zhiye) {
  if (zhiye == "战士") {
    return "　　战士起初拥有较强的攻击力和较多的体力，他有较强的物理防御能力。同时他能携带较多的道具，"
           "他能够学习到提高近战效率的技能，比较适合初学者使用。";
  }
  if (zhiye == "道士") {
    return "　　道士的能力界于战士和法师之间，通过技能的学习他能加速自身的恢复速度，加强自己的防御能力，"
           "并且还能学习到自动攻击和广域攻击技能，他将是一个多面手角色。";
  }
  if (zhiye == "法师") {
    return "　　法师起初拥有较强的魔法攻击力和较多的魔法值，他还有较强的魔法防御能力。他能够学习到远程攻击"
           "法术，但他不能携带太多道具。较少的体力使他很容易死亡，适合高级玩家使用。";
  }
  return {};
}

void BuildMainMenu(Game& game) {
  // A second call stops here, so the controls and their handlers are never added twice.
  if (game.ui().Find(kMainMenu) != nullptr) return;
  platform::Ui& ui = game.ui();
  Control* form = ui.Find(kMainForm);
  if (form == nullptr) return;
  // Centred across the form: with a width of 722 the left edge is (722 - 470) / 2 = 126.
  Control& menu = ui.Add(*form, ControlKind::Panel, std::string(kMainMenu), (form->width - kMenuWidth) / 2, 40,
                         kMenuWidth, kMenuHeight);
  menu.visible = false;
  menu.border = true;
  Control& title = ui.Add(menu, ControlKind::Label, "LMenuTitle", 0, 10, kMenuWidth, 20, "江湖名录");
  title.align = platform::Align::Centre;
  Control& list = ui.Add(menu, ControlKind::ListBox, std::string(kCharacterList), 24, 36, kMenuWidth - 48, 150);
  // Shown once it is filled, the last step of start-up.
  list.visible = false;
  // The lines are padded by code-page bytes: drawn on that grid their columns line up.
  list.fixed_pitch = true;
  list.on_click = [&game, &list] {
    // A click below the lines can leave nothing selected (index below 0); then no sound is played.
    if (list.ListIndex() >= 0) PlayWav(game, "Sound\\按键1.wav");
  };
  // A double click on a line continues that character, as 故事继续 does.
  list.on_dbl_click = [&game] { OnContinue(game); };
  list.on_mouse_down = [&game](const platform::MouseArgs&) { HideHelp(game); };
  list.on_mouse_move = [&game](const platform::MouseArgs&) { HideHelp(game); };
  BuildNewCharacterRow(game, menu);
  Control& create = AddButton(game, menu, "Command1", "登记", 0);
  create.on_click = [&game] { OnCreateCharacter(game); };
  create.on_mouse_move = [&game](const platform::MouseArgs&) { HideHelp(game); };
  AddButton(game, menu, "Command2", "故事继续", 1).on_click = [&game] { OnContinue(game); };
  AddButton(game, menu, "Command3", "自废武功", 2).on_click = [&game] { OnDeleteCharacter(game); };
  AddButton(game, menu, "Command4", "江湖买卖", 3).on_click = [&game] { OnTradeAccountButton(game); };
  AddButton(game, menu, "Command16", "暂隐江湖", 4).on_click = [&game] { AskQuit(game); };
  BuildHelp(game, menu);
}

void OnContinue(Game& game) {
  const Control* list = game.ui().Find(kCharacterList);
  if (list == nullptr) return;
  // Index 0 is a valid first line; only a negative index means no selection.
  if (list->ListIndex() < 0) {
    game.ui().MsgBox("请先选择角色");
    return;
  }
  LoadGame(game, list->ListIndex());
}

void OnDeleteCharacter(Game& game) {
  // Played before the selection is checked, so the button sounds even when there is nothing to
  // delete.
  PlayWav(game, "Sound\\按键1.wav");
  Control* list = game.ui().Find(kCharacterList);
  if (list == nullptr || list->ListIndex() < 0) return;
  // Read once before the question, so the line named in it and the index passed to the deletion
  // are the same.
  const int index = list->ListIndex();
  const std::string name = NameFromListLine(list->ItemText(index));
  const std::string question = "确实要废掉 [" + name + "] 这位大侠的武功吗？（删除存档）";
  if (game.ui().MsgBox(question, platform::MsgButtons::OkCancel) != platform::MsgResult::Ok) return;
  std::string error;
  if (!DeleteListedCharacter(game, index, error)) game.ui().MsgBox("无法删除存档文件：" + error);
}

void OnClassChosen(Game& game) {
  Control* help = game.ui().Find("Phelp");
  if (help == nullptr) return;
  const std::string text = ClassDescription(game.ui().Get("Cb").text);
  // For an unknown class the label keeps its earlier text, yet the panel is still shown.
  if (!text.empty()) SetControlText(game, "HelpText", text);
  help->visible = true;
}

}  // namespace realm
