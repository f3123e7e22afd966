/*
 * Builds the in-game system menu and carries out its entries. BuildSystemPanel creates the hidden
 * panel and the button that toggles it, and the click handlers then work on two things: whether
 * the panel is shown and `game.world.Paused`. Opening the panel pauses the game, so a handler that
 * sends the player back to the game must also clear the flag.
 */
#include "saves/system_panel.h"

#include "audio/sound.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "core/shutdown.h"
#include "maps/map_screen.h"
#include "platform/paths.h"
#include "platform/program_launch.h"
#include "platform/ui.h"
#include "render/panel_buttons.h"
#include "saves/help_panel.h"
#include "saves/key_bindings_panel.h"
#include "saves/options_panel.h"
#include "saves/save_game.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kPanelWidth = 300, kPanelHeight = 220;
constexpr platform::Color kEntryColour{255, 230, 120, 255};

void PlayKey(Game& game) {
  if (game.options.SoundOn) PlayWav(game, "Sound\\按键1.wav");
}

// `action` is a plain function pointer copied into the click handler, while `game` is captured by
// reference and must outlive the control. The key sound comes before the action, which may end the
// program.
void AddEntry(Game& game, Control& panel, const char* name, const char* caption, int top, void (*action)(Game&)) {
  Control& label = game.ui().Add(panel, ControlKind::Label, name, 20, top, 100, 20, caption);
  label.fore_colour = kEntryColour;
  label.underline = true;
  label.on_click = [&game, action] {
    PlayKey(game);
    action(game);
  };
}

void HidePanel(Game& game) { ShowControl(game, kSystemPanel, false); }

}  // namespace

void BuildSystemPanel(Game& game) {
  // A second call ends here, so the entries are not added twice.
  if (game.ui().Find(kSystemPanel) != nullptr) return;
  platform::Ui& ui = game.ui();
  Control* form = ui.Find(kMainForm);
  if (form == nullptr) return;
  // Centred, then moved 60 to the left: on a form 640 wide the left edge is (640 - 300) / 2 - 60 =
  // 110.
  Control& panel = ui.Add(*form, ControlKind::Panel, std::string(kSystemPanel), (form->width - kPanelWidth) / 2 - 60,
                          50, kPanelWidth, kPanelHeight);
  panel.visible = false;
  panel.border = true;
  Control& title = ui.Add(panel, ControlKind::Label, "LSysTitle", 0, 8, kPanelWidth, 18, "系统");
  title.align = platform::Align::Centre;
  AddEntry(game, panel, "Label2", "继续游戏", 34, OnResume);
  AddEntry(game, panel, "Label4", "游戏存档", 58, OnSaveEntry);
  // A function pointer does not carry default arguments, so the lambda is what supplies `opener`.
  AddEntry(game, panel, "Label3", "游戏帮助", 82, [](Game& g) { OnHelpEntry(g); });
  AddEntry(game, panel, "Label1", "放弃退出", 106, [](Game& g) { OnQuitEntry(g); });
  AddEntry(game, panel, "Label5", "按键设置", 130, OnKeyBindingsEntry);
  AddOptionBoxes(game, panel, 130, 34);
  if (Control* bar = BottomBar(game); bar != nullptr && ui.Find(kSystemButton) == nullptr)
    AddPanelButton(game, *bar, kSystemButton, 484, 8, "bt1", "", OnSystemButton);
}

void OnSystemButton(Game& game) {
  // For a dead hero this branch runs even with the panel hidden, so the button cannot open the
  // menu or pause the game then.
  if (game.hero.HP <= 0 || ControlShown(game, kSystemPanel)) {
    HidePanel(game);
    game.world.Paused = false;
    return;
  }
  ShowControl(game, kSystemPanel, true);
  if (platform::Control* panel = game.ui().Find(kSystemPanel)) game.ui().BringToFront(*panel);
  game.world.Paused = true;
}

void OnKeyBindingsEntry(Game& game) {
  // Paused is not cleared here, unlike in OnResume: the player goes on to another panel, not back
  // to the game.
  HidePanel(game);
  ShowKeyBindingsPanel(game);
}

void OnResume(Game& game) {
  HidePanel(game);
  game.world.Paused = false;
}

void OnSaveEntry(Game& game) {
  HidePanel(game);
  // The result is not used, so play resumes whether or not the save was written.
  SaveGame(game);
  game.world.Paused = false;
}

void OnHelpEntry(Game& game, const std::string& opener) {
  platform::LaunchProgram(opener, platform::PathToUtf8(game.Path(kHelpPage)), platform::LaunchMode::Detached);
  // Whether a browser comes up cannot be seen from here: the text is in the game as well.
  ShowHelpPanel(game);
}

void OnQuitEntry(Game& game) { Shutdown(game); }

}  // namespace realm
