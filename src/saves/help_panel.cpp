/*
 * Shows the help page as plain text in a panel that is built on first use and then kept hidden
 * between readings. ShowHelpPanel reads the file anew each time, fills the text box and the path
 * label, and swaps the panel with the system panel. The close button's handler is set again on
 * each showing, because it has to know whether the system panel was open.
 */
#include "saves/help_panel.h"

#include <string>

#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "platform/paths.h"
#include "platform/ui.h"
#include "saves/help_text.h"
#include "saves/system_panel.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

constexpr int kWidth = 440, kHeight = 330;
// A help page larger than this is not a help page; the panel shows its beginning.
constexpr size_t kLongestPage = 256 * 1024;

}  // namespace

void BuildHelpPanel(Game& game) {
  if (game.ui().Find("PgameHelp") != nullptr) return;
  platform::Ui& ui = game.ui();
  Control* form = ui.Find(kMainForm);
  if (form == nullptr) return;
  Control& panel = ui.Add(*form, ControlKind::Panel, "PgameHelp", (form->width - kWidth) / 2, 30, kWidth, kHeight);
  panel.visible = false;
  panel.border = true;
  Control& title = ui.Add(panel, ControlKind::Label, "LgameHelpTitle", 0, 8, kWidth, 18, "游戏帮助");
  title.align = platform::Align::Centre;
  title.fore_colour = platform::Color{255, 230, 120, 255};
  Control& text = ui.Add(panel, ControlKind::TextBox, "TgameHelp", 12, 32, kWidth - 24, kHeight - 96);
  text.multi_line = true;
  text.read_only = true;
  Control& file = ui.Add(panel, ControlKind::Label, "LhelpFile", 12, kHeight - 58, kWidth - 24, 18);
  file.fore_colour = platform::Color{200, 190, 170, 255};
  Control& close = ui.Add(panel, ControlKind::Button, "CgameHelp", (kWidth - 80) / 2, kHeight - 34, 80, 24, "关闭");
  // Only a first handler: TakeSystemPanelsPlace replaces it each time ShowHelpPanel runs.
  close.on_click = [&panel] { panel.visible = false; };
}

// The help takes the system panel's place while it is read, and gives it back when closed.
void TakeSystemPanelsPlace(Game& game, Control& panel) {
  // Has to be read before the system panel is hidden, or it would be false every time. The handler
  // keeps it by value because it runs long after this function has returned.
  const bool from_system = ControlShown(game, kSystemPanel);
  ShowControl(game, kSystemPanel, false);
  if (Control* close = panel.Find("CgameHelp")) {
    close->on_click = [&game, &panel, from_system] {
      panel.visible = false;
      if (from_system) ShowControl(game, kSystemPanel, true);
    };
  }
}

void ShowHelpPanel(Game& game) {
  BuildHelpPanel(game);
  platform::Ui& ui = game.ui();
  Control* panel = ui.Find("PgameHelp");
  if (panel == nullptr) return;
  const auto path = game.Path(kHelpPage);
  std::string page;
  const bool read = platform::ReadWholeFile(path, page);
  // The cut is made on the raw HTML, before the tags are stripped. It may fall inside a tag;
  // HelpPageText then drops everything from the open '<' to the end.
  if (page.size() > kLongestPage) page.resize(kLongestPage);
  const std::string where = platform::PathToUtf8(path);
  if (Control* text = panel->Find("TgameHelp")) {
    text->text = read ? HelpPageText(page) : "找不到帮助页面：" + where;
    text->top_index = 0;
  }
  if (Control* file = panel->Find("LhelpFile")) file->text = "帮助页面：" + where;
  TakeSystemPanelsPlace(game, *panel);
  panel->visible = true;
  ui.BringToFront(*panel);
}

}  // namespace realm
