/*
 * Shows the NPC dialog and turns clicks into script runs. TalkToNpc looks up the script for a
 * code, stores it in `DialogScript` and runs it; the interpreter fills the text and button
 * captions through the functions here. A click on an answer passes the stored target to GotoLabel,
 * which runs the same stored script again from a label. Controls are looked up by name on each
 * use, and a missing one is skipped.
 */
#include "script/npc_dialog.h"

#include <string>

#include "audio/sound.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/screen_messages.h"
#include "items/npc_scripts.h"
#include "items/npc_services.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "script/interpreter.h"

namespace realm {
namespace {

using platform::Color;
using platform::Control;
using platform::ControlKind;

// The dialog stays open beside the service panels (left edge, up to x 148) and the side panel
// with the bag (from x 482): it sits between them so neither hides the other's controls.
constexpr int kPanelLeft = 152, kPanelTop = 40, kPanelWidth = 326, kPanelHeight = 260;
// The rows start at 188, 210 and 232; the last label ends at 250, inside the panel height of 260.
constexpr int kButtonTop = 188, kButtonRowHeight = 22;
// The left column ends at 16 + 146 = 162, before the right one at 168, which ends at 314 of 326.
constexpr int kLeftColumn = 16, kRightColumn = 168, kButtonWidth = 146;

Control* Find(Game& game, std::string_view name) { return game.ui().Find(name); }

Control* Button(Game& game, int n) { return Find(game, platform::Ui::ArrayName("Lb", n)); }

void BuildButtons(Game& game, Control& panel) {
  for (int n = 1; n <= kDialogButtonCount; ++n) {
    // Filled column by column: button 5 goes to the right column in row 1, at top 188 + 22 = 210.
    const int column = n <= 3 ? kLeftColumn : kRightColumn;
    const int row = (n - 1) % 3;
    Control& b = game.ui().Add(panel, ControlKind::Label, platform::Ui::ArrayName("Lb", n), column,
                               kButtonTop + row * kButtonRowHeight, kButtonWidth, 18);
    b.fore_colour = Color{255, 255, 0};
    b.underline = true;
    b.auto_size = true;
    b.visible = false;
    // `n` is captured by value, since the loop variable is gone by the time of a click.
    b.on_click = [&game, n] { ClickDialogButton(game, n); };
  }
}

}  // namespace

void BuildDialogPanel(Game& game) {
  if (Find(game, kNpcDialog) != nullptr) return;
  Control* form = Find(game, kMainForm);
  if (form == nullptr) return;
  platform::Ui& ui = game.ui();
  Control& panel =
      ui.Add(*form, ControlKind::Panel, std::string(kNpcDialog), kPanelLeft, kPanelTop, kPanelWidth, kPanelHeight);
  panel.back_colour = Color{28, 22, 16};
  panel.border = true;
  panel.visible = false;
  Control& say =
      ui.Add(panel, ControlKind::Label, std::string(kNpcDialogText), 16, 24, kPanelWidth - 32, kButtonTop - 30);
  say.fore_colour = Color{255, 255, 255};
  BuildButtons(game, panel);
  Control& quit = ui.Add(panel, ControlKind::Label, "Lquit", kPanelWidth - 44, 4, 40, 18, "关闭");
  quit.fore_colour = Color{0, 255, 0};
  quit.on_click = [&game] { ClosePanels(game); };
}

void ShowDialogPanel(Game& game) {
  BuildDialogPanel(game);
  if (Control* panel = Find(game, kNpcDialog)) panel->visible = true;
}

void ClearDialog(Game& game) {
  if (Control* say = Find(game, kNpcDialogText)) say->text.clear();
  // An empty caption hides a button, but its ButtonTarget stays until a button line of a script
  // overwrites it.
  for (int n = 1; n <= kDialogButtonCount; ++n) SetDialogButton(game, n, "");
}

void AppendDialogText(Game& game, std::string_view line) {
  if (Control* say = Find(game, kNpcDialogText)) {
    say->text += line;
    say->text += "\r\n";
  }
}

void SetDialogButton(Game& game, int n, std::string_view caption) {
  // `n` comes from script lines and loops; outside 1 to kDialogButtonCount there is no button to
  // change.
  if (n < 1 || n > kDialogButtonCount) return;
  if (Control* b = Button(game, n)) {
    b->text = std::string(caption);
    b->visible = !caption.empty();
  }
}

std::string DialogText(Game& game) {
  Control* say = Find(game, kNpcDialogText);
  return say != nullptr ? say->text : std::string();
}

void TalkToNpc(Game& game, std::string_view code) {
  const int sub = game.world.SubMap;
  // SubMap is used as an index only after the check; otherwise the lookup gets an empty map name.
  const std::string map_name = ValidSubMap(sub) ? game.map.SubMapName[static_cast<size_t>(sub)] : std::string();
  auto script = LookupNpcScript(game, code, map_name);
  if (!script.ok()) {
    // A broken NPC database is reported on screen; the game goes on without the dialog.
    PostMessage(game, "NPC数据读取失败", 255, 0, 0);
    return;
  }
  // An NPC without a script row says nothing.
  if (!script->has_value()) return;
  // Must be set before the run, because a "#GOTO" in it restarts from DialogScript.
  game.script.DialogScript = ScriptUpperCase(**script);
  const std::string text = game.script.DialogScript;
  RunScript(game, text, 1);
}

void ClickDialogButton(Game& game, int n) {
  if (n < 1 || n > kDialogButtonCount) return;
  PlayWav(game, "Sound\\按键1.wav");
  ClearBuyPreview(game);
  // A copy, because GotoLabel takes a view and the run it starts can assign a new target to this
  // same button.
  const std::string target = game.script.ButtonTarget[static_cast<size_t>(n)];
  GotoLabel(game, target);
}

std::optional<std::string> NpcCodeUnderClick(const Game& game, int col, int row) {
  const int sub = game.world.SubMap;
  const int x = game.world.ViewX + col + 1;
  // The clicked cell is tried first, so its marker wins over the one below. With ViewY 10 and row
  // 4 the rows tested are 15 and 16.
  for (int y : {game.world.ViewY + row + 1, game.world.ViewY + row + 2}) {
    if (!game.map.LayerStartsWith(sub, x, y, 3, "N")) continue;
    const std::string entry = game.map.LayerText(sub, x, y, 3);
    // A marker of 9 characters gives its first 5 as the code; the leading "N" stays part of it.
    return platform::Left(entry, platform::CharCount(entry) - 4);
  }
  return std::nullopt;
}

}  // namespace realm
