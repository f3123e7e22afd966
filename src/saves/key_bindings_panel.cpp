/*
 * Lets the player change keys in a panel whose state is `game.keys.Waiting`: the action that wants
 * a key, or KeyAction::Count for none. A click on a key label sets it through WaitFor, and
 * TakeKeyForBinding, which has to see key presses before the normal actions do, then cancels,
 * refuses or binds. ShowKeys redraws the labels from `game.keys`, so it has to run after each
 * change to the bindings or to `Waiting`. Opening the panel pauses the world and closing it
 * resumes it.
 */
#include "saves/key_bindings_panel.h"

#include <string>

#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "platform/ui.h"
#include "saves/key_bindings_file.h"

namespace realm {
namespace {

using platform::Control;
using platform::ControlKind;
using platform::Key;

constexpr int kPanelWidth = 460, kPanelHeight = 350;
constexpr int kRowsPerColumn = 13, kRowTop = 34, kRowHeight = 20, kColumnWidth = 220;
constexpr platform::Color kWaitingColour{255, 230, 120, 255};
constexpr platform::Color kRefusedColour{255, 90, 70, 255};
constexpr platform::Color kDoneColour{150, 230, 140, 255};

std::string Quoted(KeyAction action) { return "“" + std::string(KeyActionCaption(action)) + "”"; }

Control* KeyLabel(Game& game, KeyAction action) {
  return game.ui().Find(platform::Ui::ArrayName("LKey", static_cast<int>(action)));
}

void Note(Game& game, const std::string& text, platform::Color colour) {
  if (Control* note = game.ui().Find("LKeyNote")) {
    note->text = text;
    note->fore_colour = colour;
  }
}

// All labels are redrawn, not just one, because moving the wait changes two: the new label shows
// the prompt and the earlier one gets its key name back. An empty colour takes the waiting colour
// off again.
void ShowKeys(Game& game) {
  for (int i = 0; i < kKeyActionCount; ++i) {
    const auto action = static_cast<KeyAction>(i);
    if (Control* label = KeyLabel(game, action)) {
      const bool waiting = game.keys.Waiting == action;
      label->text = waiting ? "请按键" : std::string(platform::KeyName(game.keys.KeyOf(action)));
      label->fore_colour = waiting ? std::optional<platform::Color>(kWaitingColour) : std::nullopt;
    }
  }
}

// A click on another key while one is waiting simply moves the wait; the first action keeps its
// key.
void WaitFor(Game& game, KeyAction action) {
  game.keys.Waiting = action;
  Note(game, "请按下" + Quoted(action) + "的新按键（Esc 取消）", kWaitingColour);
  ShowKeys(game);
}

void RestoreDefaults(Game& game) {
  // Only the key array is replaced, so `WriteFailed` survives and a failed write is not announced
  // again.
  game.keys.keys = KeyBindings::DefaultKeys();
  // Without this a wait begun before the click would still swallow the next key press and bind it.
  game.keys.Waiting = KeyAction::Count;
  WriteKeyBindings(game);
  Note(game, "已恢复默认按键", kDoneColour);
  ShowKeys(game);
}

}  // namespace

void BuildKeyBindingsPanel(Game& game) {
  if (game.ui().Find(kKeyBindingsPanel) != nullptr) return;
  platform::Ui& ui = game.ui();
  Control* form = ui.Find(kMainForm);
  if (form == nullptr) return;
  Control& panel = ui.Add(*form, ControlKind::Panel, std::string(kKeyBindingsPanel), (form->width - kPanelWidth) / 2,
                          40, kPanelWidth, kPanelHeight);
  panel.visible = false;
  panel.border = true;
  Control& title = ui.Add(panel, ControlKind::Label, "LKeyTitle", 0, 8, kPanelWidth, 18, "按键设置");
  title.align = platform::Align::Centre;
  for (int i = 0; i < kKeyActionCount; ++i) {
    const auto action = static_cast<KeyAction>(i);
    // Fills the first column downwards, then the next: i = 15 gives column 1 and row 2, so left is
    // 240 and top is 74.
    const int left = 20 + (i / kRowsPerColumn) * kColumnWidth, top = kRowTop + (i % kRowsPerColumn) * kRowHeight;
    ui.Add(panel, ControlKind::Label, platform::Ui::ArrayName("LKeyAction", i), left, top + 2, 100, 18,
           std::string(KeyActionCaption(action)));
    Control& key = ui.Add(panel, ControlKind::Label, platform::Ui::ArrayName("LKey", i), left + 110, top, 80, 18);
    key.border = true;
    key.align = platform::Align::Centre;
    // The action is captured by value, since the loop's variable is gone by the time of a click.
    // The index also ties the label to KeyLabel, which looks it up by the same array name.
    key.on_click = [&game, action] { WaitFor(game, action); };
  }
  Control& note = ui.Add(panel, ControlKind::Label, "LKeyNote", 20, kRowTop + kRowsPerColumn * kRowHeight + 6,
                         kPanelWidth - 40, 18, "点击按键后按下新的按键");
  note.word_wrap = false;
  const int buttons_top = kPanelHeight - 36;
  Control& defaults =
      ui.Add(panel, ControlKind::Button, "CmdKeyDefault", kPanelWidth - 200, buttons_top, 84, 24, "恢复默认");
  defaults.on_click = [&game] { RestoreDefaults(game); };
  Control& close = ui.Add(panel, ControlKind::Button, "CmdKeyClose", kPanelWidth - 104, buttons_top, 84, 24, "关闭");
  close.on_click = [&game] { CloseKeyBindingsPanel(game); };
}

void ShowKeyBindingsPanel(Game& game) {
  Control* panel = game.ui().Find(kKeyBindingsPanel);
  if (panel == nullptr) return;
  // Drops a wait left from an earlier showing, so the panel opens with no label asking for a key.
  game.keys.Waiting = KeyAction::Count;
  Note(game, "点击按键后按下新的按键", platform::kWhite);
  ShowKeys(game);
  panel->visible = true;
  game.ui().BringToFront(*panel);
  game.world.Paused = true;
}

void CloseKeyBindingsPanel(Game& game) {
  game.keys.Waiting = KeyAction::Count;
  ShowControl(game, kKeyBindingsPanel, false);
  game.world.Paused = false;
}

bool TakeKeyForBinding(Game& game, Key key) {
  const KeyAction action = game.keys.Waiting;
  // The panel has to be showing as well: a wait left set while it is hidden must not take keys
  // from the game.
  if (action == KeyAction::Count || !ControlShown(game, kKeyBindingsPanel)) return false;
  // Handled before Rebind, so Esc cancels here and is not tried as a new key.
  if (key == Key::Escape) {
    game.keys.Waiting = KeyAction::Count;
    Note(game, "未更改", platform::kWhite);
    ShowKeys(game);
    return true;
  }
  const RebindResult result = Rebind(game.keys, action, key);
  const std::string name(platform::KeyName(key));
  // Both refusals return true and leave `Waiting` set: the key press is used up, and the player
  // can try another at once.
  switch (result.refusal) {
    case RebindRefusal::FixedKey: Note(game, "按键 " + name + " 不能设置，请换一个键", kRefusedColour); return true;
    case RebindRefusal::InUse:
      Note(game, "按键 " + name + " 已用于" + Quoted(result.holder) + "，请换一个键", kRefusedColour);
      return true;
    case RebindRefusal::None: break;
  }
  // Cleared before ShowKeys, or the label would go on showing the prompt instead of its new key.
  game.keys.Waiting = KeyAction::Count;
  WriteKeyBindings(game);
  Note(game, Quoted(action) + "改为 " + name, kDoneColour);
  ShowKeys(game);
  return true;
}

}  // namespace realm
