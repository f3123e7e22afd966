/*
 * Builds the controls of the skill panel and wires their mouse handlers to the panel's actions.
 * The icons, the learning question and the key bar share one state object, so a press on an icon
 * can be finished later by an answer or a function key. Controls are created once under fixed
 * names, and other code finds them by those names. The question and the key bar start hidden, as
 * does the panel itself, while the chosen-skill icon lives outside the panel.
 */
#include "combat/skill_panel.h"

#include <memory>
#include <string>

#include "combat/skill_table.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "items/character_panel.h"
#include "items/inventory_tooltip.h"
#include "platform/ui.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kIcon = 36;
constexpr int kColumnPitch = 44;
constexpr int kRowPitch = 70;
constexpr int kIconsTop = 30;
constexpr int kPanelHeight = 352;
constexpr int kFunctionKeys = 8;
constexpr int kKeyPicture = 24;

constexpr platform::Color kTitle{230, 200, 120, 255};
constexpr platform::Color kUnlit{90, 80, 66, 255};
constexpr platform::Color kRed{255, 0, 0, 255};

int IconLeft(int panel_width, int column) {
  // Centres five columns, 4 * 44 + 36 = 212 pixels wide: a panel of width 252 puts column 0 at 20
  // and column 2 at 108.
  return (panel_width - (4 * kColumnPitch + kIcon)) / 2 + column * kColumnPitch;
}
int IconTop(int row) { return kIconsTop + row * kRowPitch; }

// Skill k sits in row (k - 1) / 5, column (k - 1) % 5.
void AddSkillIcon(Game& game, Control& pmc, const std::shared_ptr<SkillPanelState>& state, int k) {
  platform::Ui& ui = game.ui();
  const int left = IconLeft(pmc.width, (k - 1) % 5), top = IconTop((k - 1) / 5);
  Control& icon = ui.Add(pmc, ControlKind::Image, platform::Ui::ArrayName(kSkillIconBase, k), left, top, kIcon, kIcon);
  icon.stretch = true;
  icon.border = true;
  icon.back_colour = platform::Color{20, 17, 14, 255};
  // The handler holds its own share of the state, which keeps it alive after BuildSkillPanel
  // returns; game is held by reference and must outlive the controls. Buttons other than the left
  // one count as a right press.
  icon.on_mouse_down = [&game, state, k](const platform::MouseArgs& m) {
    OnSkillIconDown(game, *state, k, m.button == platform::MouseButton::Left);
  };
  icon.on_mouse_move = [&game, k](const platform::MouseArgs&) { ShowSkillDescription(game, k); };
  icon.on_mouse_leave = [&game] { HideItemTooltip(game); };
  // Starts 4 pixels left of the icon and is 8 wider, which keeps the key mark centred under it.
  Control& key = ui.Add(pmc, ControlKind::Label, platform::Ui::ArrayName(kSkillKeyBase, k), left - 4, top + kIcon + 2,
                        kIcon + 8, 14, "??");
  key.align = platform::Align::Centre;
}

// A tree line from the middle of one icon's edge to the next icon's facing edge.
void AddTreeLine(Game& game, Control& pmc, std::string_view name, int from, int to) {
  const int fx = IconLeft(pmc.width, (from - 1) % 5), fy = IconTop((from - 1) / 5);
  const int tx = IconLeft(pmc.width, (to - 1) % 5), ty = IconTop((to - 1) / 5);
  // Covers the whole panel from its corner, so the end points below can be given in panel
  // coordinates.
  Control& line = game.ui().Add(pmc, ControlKind::Line, std::string(name), 0, 0, pmc.width, pmc.height);
  line.line_width = 2;
  line.fore_colour = kUnlit;
  const bool same_row = fy == ty;
  // Along a row from edge to edge; down a column from below the key label to the next icon.
  line.x1 = same_row ? fx + kIcon : fx + kIcon / 2;
  // The 16 pixels clear the key label, which ends 52 below the icon's top. From skill 1 to skill 6
  // the line runs from y 82 to y 100. The sums expect `from` to lie left of or above `to`.
  line.y1 = same_row ? fy + kIcon / 2 : fy + kIcon + 16;
  line.x2 = same_row ? tx : tx + kIcon / 2;
  line.y2 = same_row ? ty + kIcon / 2 : ty;
}

void AddTree(Game& game, Control& pmc) {
  struct Link {
    std::string_view name;
    int from, to;
  };
  // Skill 5 has no line, and the third row stands apart from the two above it; a pair must share a
  // row or a column to be drawn straight.
  static constexpr Link kLinks[] = {
      {kSkillLine11, 1, 2},   {kSkillLine12, 2, 3},   {kSkillLine13, 3, 4},   {kSkillLine21, 1, 6},
      {kSkillLine22, 6, 7},   {kSkillLine23, 7, 8},   {kSkillLine24, 8, 9},   {kSkillLine25, 9, 10},
      {kSkillLine31, 11, 12}, {kSkillLine32, 12, 13}, {kSkillLine33, 13, 14}, {kSkillLine34, 14, 15},
  };
  for (const Link& l : kLinks) AddTreeLine(game, pmc, l.name, l.from, l.to);
}

Control& AddChoiceLabel(Game& game, Control& dialog, const char* name, int left, const char* text) {
  Control& label = game.ui().Add(dialog, ControlKind::Label, name, left, 26, 50, 18, text);
  label.align = platform::Align::Centre;
  label.back_colour = game.ui().theme.title;
  // The label is captured by reference, so the toolkit must keep a control at the same address
  // while others are added.
  label.on_mouse_move = [&label](const platform::MouseArgs&) { label.back_colour = kRed; };
  label.on_mouse_leave = [&game, &label] { label.back_colour = game.ui().theme.title; };
  return label;
}

void AddLearningQuestion(Game& game, Control& pmc, const std::shared_ptr<SkillPanelState>& state) {
  platform::Ui& ui = game.ui();
  Control& dialog = ui.Add(pmc, ControlKind::Panel, std::string(kLearnQuestion), 18, 262, pmc.width - 36, 48);
  dialog.visible = false;
  dialog.border = true;
  Control& question = ui.Add(dialog, ControlKind::Label, "Lsplynm", 6, 6, dialog.width - 12, 20);
  question.align = platform::Align::Centre;
  Control& yes = AddChoiceLabel(game, dialog, "Lsply", dialog.width / 2 - 60, "是");
  Control& no = AddChoiceLabel(game, dialog, "Lspln", dialog.width / 2 + 10, "否");
  yes.on_click = [&game, state] { LearnRememberedSkill(game, *state); };
  // Hides the question and leaves the remembered skill alone; the next accepted icon press
  // overwrites it.
  no.on_click = [&dialog] { dialog.visible = false; };
  // Moving over the dialog beside the answers resets both colours, so neither stays red if its
  // leave handler was not called.
  dialog.on_mouse_move = [&game, &yes, &no](const platform::MouseArgs&) {
    yes.back_colour = no.back_colour = game.ui().theme.title;
  };
}

void AddKeyBar(Game& game, Control& pmc, const std::shared_ptr<SkillPanelState>& state) {
  platform::Ui& ui = game.ui();
  // Eight pictures at a pitch of 26 plus 6 gives 214: the first starts at 4 and the last ends at
  // 210, leaving 4 at either side.
  const int width = kFunctionKeys * (kKeyPicture + 2) + 6;
  Control& bar =
      ui.Add(pmc, ControlKind::Panel, std::string(kKeyBar), (pmc.width - width) / 2, 314, width, kKeyPicture + 8);
  bar.visible = false;
  bar.border = true;
  for (int i = 1; i <= kFunctionKeys; ++i) {
    const std::string name = platform::Ui::ArrayName("F", i);
    Control& key = ui.Add(bar, ControlKind::Image, name, 4 + (i - 1) * (kKeyPicture + 2), 4, kKeyPicture, kKeyPicture);
    key.stretch = true;
    SetControlPicture(game, name, "\\DATE\\Button\\F" + std::to_string(i) + "1.dat");
    // Shows the pressed picture until the button is released; BindPendingSkill then puts all eight
    // back.
    key.on_mouse_down = [&game, name, i](const platform::MouseArgs&) {
      SetControlPicture(game, name, "\\DATE\\Button\\F" + std::to_string(i) + "2.dat");
    };
    key.on_mouse_up = [&game, state, i](const platform::MouseArgs&) { BindPendingSkill(game, *state, i); };
  }
}

void AddPointsLine(Game& game, Control& pmc) {
  platform::Ui& ui = game.ui();
  // Row 3 holds no icons; its top of 240 just places this line below the third row, at 244.
  const int top = IconTop(3) + 4;
  ui.Add(pmc, ControlKind::Label, "LspPointTitle", 20, top, 80, 16, "技能点：");
  ui.Add(pmc, ControlKind::Label, std::string(kSkillPoints), 100, top, 60, 16, "0");
}

// The chosen-skill icon just left of the belt (which starts at x 250): the system buttons
// take the bar right of the belt.
constexpr int kCastingIconLeft = 250 - 8 - kIcon;

// The chosen-skill icon beside the belt.
void AddCastingIcon(Game& game) {
  platform::Ui& ui = game.ui();
  // Checked apart from the panel's own guard because this icon has a different parent.
  if (ui.Find(kCastingIcon) != nullptr) return;
  Control* parent = ui.Find(kBottomBar);
  // Falls back to the main form when there is no bottom bar, with the same left and top.
  if (parent == nullptr) parent = ui.Find(kMainForm);
  if (parent == nullptr) return;
  Control& icon = ui.Add(*parent, ControlKind::Image, std::string(kCastingIcon), kCastingIconLeft, 6, kIcon, kIcon);
  icon.stretch = true;
  icon.border = true;
}

}  // namespace

void BuildSkillPanel(Game& game) {
  platform::Ui& ui = game.ui();
  Control* side = ui.Find(kSidePanel);
  // Without a side panel nothing is built, the chosen-skill icon included; an existing panel makes
  // a second call harmless to its controls and state.
  if (side == nullptr || ui.Find(kSkillPanel) != nullptr) return;
  auto state = std::make_shared<SkillPanelState>();
  Control& pmc = ui.Add(*side, ControlKind::Panel, std::string(kSkillPanel), 0, 0, side->width, kPanelHeight);
  pmc.visible = false;
  pmc.border = true;
  Control& title = ui.Add(pmc, ControlKind::Label, "LPmcTitle", 0, 6, pmc.width, 18, "技能");
  title.align = platform::Align::Centre;
  title.fore_colour = kTitle;
  AddTree(game, pmc);
  for (int k = 1; k <= kSkillCount; ++k) AddSkillIcon(game, pmc, state, k);
  AddPointsLine(game, pmc);
  AddLearningQuestion(game, pmc, state);
  AddKeyBar(game, pmc, state);
  AddCastingIcon(game);
  EnsureItemTooltip(game);
  // Comes last so that the refresh runs with all the panel's controls in place.
  RefreshCharacterPanel(game);
}

}  // namespace realm
