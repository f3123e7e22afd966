/*
 * Builds the death panel once, hidden, and later only switches its visibility. BuildDeathPanel has
 * to run before the other two have any effect, since they look the panel up by name and do nothing
 * when it is missing. A click on a label goes straight to the matching function of the death
 * rules, and the two revivals hide the panel again.
 */
#include "combat/hero_death_panel.h"

#include "combat/hero_death.h"
#include "core/control_names.h"
#include "core/game.h"
#include "platform/ui.h"

namespace realm {
namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kPanelWidth = 300;
constexpr int kPanelHeight = 110;
constexpr int kLabelLeft = 24;
constexpr int kLabelTop = 18;
// Three rows end at 18 + 2 x 28 + 18 = 92, inside the panel's height of 110.
constexpr int kLabelPitch = 28;
constexpr int kLabelHeight = 18;

Control* FindDeathPanel(Game& game) { return game.ui().Find(kDeathPanel); }

void AddChoice(Game& game, Control& panel, std::string_view name, int row, const char* caption, void (*choice)(Game&)) {
  Control& label = game.ui().Add(panel, ControlKind::Label, std::string(name), kLabelLeft,
                                 kLabelTop + row * kLabelPitch, kPanelWidth - 2 * kLabelLeft, kLabelHeight, caption);
  label.underline = true;
  label.fore_colour = platform::Color{255, 255, 0};
  // The handler keeps a reference to the game, so the game must outlive the label; the function
  // pointer is copied.
  label.on_click = [&game, choice] { choice(game); };
}

}  // namespace

void BuildDeathPanel(Game& game) {
  // A second call must stop here, or it would add another panel and labels under the same names.
  if (FindDeathPanel(game) != nullptr) return;
  Control* form = game.ui().Find(kMainForm);
  if (form == nullptr) return;
  // Centred on the form's size at build time: a form 800 wide puts the left edge at 250. Nothing
  // here moves it later.
  Control& panel = game.ui().Add(*form, ControlKind::Panel, std::string(kDeathPanel), (form->width - kPanelWidth) / 2,
                                 (form->height - kPanelHeight) / 2, kPanelWidth, kPanelHeight);
  panel.visible = false;
  panel.border = true;
  AddChoice(game, panel, kReviveHere, 0, "原地复活（损失15%经验、10%金钱）", ReviveOnTheSpot);
  AddChoice(game, panel, kReviveInTown, 1, "回到城镇（损失 3%经验、1%金钱）", ReviveInTown);
  AddChoice(game, panel, "Label18", 2, "放弃存档，退出游戏", QuitAfterDeath);
}

void ShowDeathPanel(Game& game, bool revive_here) {
  Control* panel = FindDeathPanel(game);
  if (panel == nullptr) return;
  // Set at each showing, because an earlier death may have left it the other way. The other rows
  // do not move up when it is hidden.
  if (Control* label = panel->Find(kReviveHere)) label->visible = revive_here;
  panel->visible = true;
  game.ui().BringToFront(*panel);
}

void HideDeathPanel(Game& game) {
  if (Control* panel = FindDeathPanel(game)) panel->visible = false;
}

}  // namespace realm
