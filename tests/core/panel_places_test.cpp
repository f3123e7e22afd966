// Every control a player clicks, on every screen of a game built headless, lies inside the
// window and nothing lies over it (the dialog once hid bag columns).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/hero_death_panel.h"
#include "flow/game_start.h"
#include "core/hero_controls.h"
#include "flow/main_window.h"
#include "gm/cheat_panel.h"
#include "items/inventory_panel.h"
#include "maps/map_screen.h"
#include "platform/ui.h"
#include "saves/help_panel.h"
#include "flow/menu_start.h"
#include "saves/system_panel.h"
#include "script/npc_dialog.h"
#include "support/headless_game.h"

namespace {

using platform::Control;
using platform::ControlKind;

// Something happens when the player clicks, types into or picks from it.
bool Clickable(const Control& c) {
  switch (c.Kind()) {
    case ControlKind::Button:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::ListBox:
    case ControlKind::ComboBox:
    case ControlKind::TextBox: return true;
    default:
      return static_cast<bool>(c.on_click) || static_cast<bool>(c.on_mouse_down) || static_cast<bool>(c.on_dbl_click);
  }
}

void CollectShown(Control& c, std::vector<Control*>& out) {
  if (!c.visible) return;
  // The playing field lies under every panel by design.
  if (c.Name() != "GameScreen" && c.Kind() != ControlKind::Form && Clickable(c)) out.push_back(&c);
  for (Control* child : c.Children()) CollectShown(*child, out);
}

bool Inside(const Control* c, const Control* ancestor) {
  for (; c != nullptr; c = c->Parent())
    if (c == ancestor) return true;
  return false;
}

bool InsideNamed(const Control* c, const char* name) {
  for (; c != nullptr; c = c->Parent())
    if (c->Name() == name) return true;
  return false;
}

// Covers that are the design: the minimap box is drawn over the playing field, so the panels
// opened in front of the field lie over it too; and the attribute and skill pages are panels
// inside the side panel laid over its equipment and bag page.
bool CoveredByDesign(const Control& c, const Control& cover) {
  if (InsideNamed(&c, "Pminimap") && !InsideNamed(&cover, "Pminimap")) return true;
  for (const Control* page = &cover; page != nullptr; page = page->Parent()) {
    const Control* holder = page->Parent();
    if (page->Kind() == ControlKind::Panel && holder != nullptr && holder->Kind() == ControlKind::Panel &&
        Inside(&c, holder) && !Inside(&c, page))
      return true;
  }
  return false;
}

// The names of the shown clickable controls that stick out of the window or are covered at
// their centre or a corner (one pixel in), with what covers them.
std::vector<std::string> Misplaced(platform::Ui& ui) {
  std::vector<Control*> shown;
  for (Control* form : ui.Forms()) CollectShown(*form, shown);
  std::vector<std::string> out;
  for (Control* c : shown) {
    if (!c->ShownOnScreen() || !c->Reachable()) continue;
    const platform::Rect r = c->ScreenRect();
    if (r.right <= r.left || r.bottom <= r.top) continue;  // nothing to see or click
    if (r.left < 0 || r.top < 0 || r.right > realm::kWindowWidth || r.bottom > realm::kWindowHeight) {
      out.push_back(c->Name() + " outside the window");
      continue;
    }
    const std::vector<platform::Point> points = {{(r.left + r.right) / 2, (r.top + r.bottom) / 2},
                                                 {r.left + 1, r.top + 1},
                                                 {r.right - 2, r.top + 1},
                                                 {r.left + 1, r.bottom - 2},
                                                 {r.right - 2, r.bottom - 2}};
    for (const platform::Point& p : points) {
      Control* top = ui.ControlAt(p.x, p.y);
      Control* hit = top;
      while (hit != nullptr && hit != c) hit = hit->Parent();
      if (top == nullptr) {
        out.push_back(c->Name() + " cannot be reached");
        break;
      }
      if (hit == nullptr && !CoveredByDesign(*c, *top)) {
        out.push_back(c->Name() + " under " + top->Name());
        break;
      }
    }
  }
  return out;
}

void Playing(realm::Game& g) {
  g.hero.HP = 10;  // the side and system panels open for a living hero
  realm::ShowFramePictures(g, true);
  realm::ShowControl(g, "PBkDown1", true);
}

TEST(PanelPlaces, EveryClickableControlIsInsideTheWindowAndUncovered) {
  struct Screen {
    const char* what;
    const char* opened;  // a control the screen shows, so the screen is really there
    std::function<void(realm::Game&)> show;
  };
  const Screen screens[] = {
      {"playing", "SysB1", Playing},
      {"bag", "Iitem(56)",
       [](realm::Game& g) {
         Playing(g);
         realm::OnSideButton(g, 3);
       }},
      {"attributes", "LDcAdd",
       [](realm::Game& g) {
         Playing(g);
         realm::OnSideButton(g, 2);
       }},
      {"skills", "McI(15)",
       [](realm::Game& g) {
         Playing(g);
         realm::OnSideButton(g, 4);
       }},
      {"system panel", "Label4",
       [](realm::Game& g) {
         Playing(g);
         realm::OnSystemButton(g);
       }},
      {"help panel", "CgameHelp",
       [](realm::Game& g) {
         Playing(g);
         realm::OnSystemButton(g);
         realm::ShowHelpPanel(g);
       }},
      {"dialog", "Lb(1)",
       [](realm::Game& g) {
         Playing(g);
         realm::ShowDialogPanel(g);
         for (int n = 1; n <= realm::kDialogButtonCount; ++n) realm::SetDialogButton(g, n, "离开");
       }},
      {"dialog over the bag", "Iitem(21)",
       [](realm::Game& g) {
         Playing(g);
         realm::OnSideButton(g, 3);
         realm::ShowDialogPanel(g);
         for (int n = 1; n <= realm::kDialogButtonCount; ++n) realm::SetDialogButton(g, n, "离开");
       }},
      {"game-master panel", "Command19",
       [](realm::Game& g) {
         Playing(g);
         g.hero.ID = "阿强";
         g.world.CheatAccount = true;
         realm::ToggleCheatPanel(g);
       }},
      {"death panel", "Label17",
       [](realm::Game& g) {
         Playing(g);
         realm::ShowDeathPanel(g, false);
       }},
      {"main menu", "Command2", [](realm::Game& g) { realm::ShowCharacterList(g); }},
      {"difficulty", "I_vHd", [](realm::Game& g) { realm::ShowDifficultyPanel(g); }},
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.what);
    testsupport::HeadlessGame h;
    realm::CreateMainWindow(h.game);
    realm::BuildGamePanels(h.game);
    s.show(h.game);
    h.ui->Render();  // auto-sized labels take their size when drawn
    ASSERT_NE(h.ui->Find(s.opened), nullptr);
    EXPECT_TRUE(h.ui->Find(s.opened)->ShownOnScreen()) << s.opened;
    EXPECT_EQ(Misplaced(*h.ui), std::vector<std::string>{});
  }
}

}  // namespace
