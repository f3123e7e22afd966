/*
 * Takes the player from the difficulty panel into a playable map. Releasing the button of an open
 * difficulty stores the choice and sets StartRequested; PrepareGame does the start itself,
 * readying input, tables, panels and view before it enters the return point. One event flag of the
 * hero decides which difficulties are open and whether the full-map label appears. A failure that
 * ends the program goes through Shutdown, so PrepareGame tests ShutdownRequested after entering
 * the map, after dispatching events and after the story.
 */
#include "flow/game_start.h"

#include <string>
#include <string_view>
#include <vector>

#include "combat/hero_timers.h"
#include "core/control_names.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "flow/hero_input.h"
#include "flow/main_loop.h"
#include "core/shutdown.h"
#include "items/character_panel.h"
#include "items/inventory.h"
#include "items/item_table.h"
#include "items/monster_table.h"
#include "maps/map_loading.h"
#include "maps/minimap.h"
#include "maps/return_point.h"
#include "maps/teleport.h"
#include "platform/ui.h"
#include "saves/key_bindings_file.h"
#include "saves/load_game.h"
#include "saves/options_file.h"
#include "render/set_glow.h"
#include "flow/story_screens.h"

namespace realm {

namespace {

using platform::Control;
using platform::ControlKind;

struct DifficultyButton {
  const char* name;
  const char* open_picture;
  const char* closed_picture;
  const char* pressed_picture;
};

// By difficulty 1..3; [0] unused.
constexpr DifficultyButton kButtons[] = {
    {},
    {"I_Nm", "date\\button\\level1.dat", "date\\button\\level1.dat", "date\\button\\level12.dat"},
    {"I_Hd", "date\\button\\level2.dat", "date\\button\\level21.dat", "date\\button\\level22.dat"},
    {"I_vHd", "date\\button\\level3.dat", "date\\button\\level31.dat", "date\\button\\level32.dat"},
};

constexpr int kPanelWidth = 360, kPanelHeight = 110;
constexpr int kButtonWidth = 96, kButtonHeight = 32;

int OpenFlag(const Game& game) { return game.hero.EventFlags[kOpenDifficultiesFlag]; }

void AddDifficultyButton(Game& game, Control& panel, int d) {
  // Three buttons leave 360 - 288 = 72 pixels, split into four gaps of 18, so the buttons start at
  // 18, 132 and 246.
  const int gap = (kPanelWidth - 3 * kButtonWidth) / 4;
  Control& image = game.ui().Add(panel, ControlKind::Image, kButtons[d].name, gap + (d - 1) * (kButtonWidth + gap), 50,
                                 kButtonWidth, kButtonHeight);
  image.stretch = true;
  // The handlers keep a reference to the game, which must outlive the control, but a copy of d,
  // because the parameter is gone when the mouse event comes.
  image.on_mouse_down = [&game, d](const platform::MouseArgs&) { PressDifficulty(game, d); };
  image.on_mouse_up = [&game, d](const platform::MouseArgs&) { ReleaseDifficulty(game, d); };
}

// Step 3: the regeneration interval by the level of 自然之力 (skill 6).
void SetRegenInterval(Game& game) {
  const std::string& slot = game.hero.M[6];
  // A slot that holds no level 0..3 leaves the interval as it was.
  if (slot.empty() || slot.back() < '0' || slot.back() > '3') return;
  // Only the last character of the slot counts as the level: a text ending in "2" asks for the
  // interval of level 2.
  game.combat.RegenInterval = RegenIntervalForLevel(slot.back() - '0');
}

// Step 5: the casting icon.
void ShowCastingIcon(Game& game) {
  const int now = game.hero.NowMc;
  // With NowMc at 3 the path is "\date\mgc\ico\3.bmp"; below 1 an empty path is passed instead.
  SetControlPicture(game, kCastingIcon, now < 1 ? std::string() : "\\date\\mgc\\ico\\" + std::to_string(now) + ".bmp");
}

// What the skill panel hides for one class: icons and key labels by skill number, lines by control
// name.
struct ClassSkills {
  std::string_view zhiye;
  std::vector<int> hidden_skills;
  std::vector<std::string_view> hidden_lines;
};

const ClassSkills* SkillsOfClass(std::string_view zhiye) {
  // Static, so the pointer returned into it stays valid after the call.
  static const ClassSkills kClasses[] = {
      {"战士",
       {7, 8, 9, 10, 12, 13, 14, 15},
       {kSkillLine22, kSkillLine23, kSkillLine24, kSkillLine25, kSkillLine31, kSkillLine32, kSkillLine33,
        kSkillLine34}},
      {"道士",
       {2, 3, 4, 12, 13, 14, 15},
       {kSkillLine11, kSkillLine12, kSkillLine13, kSkillLine31, kSkillLine32, kSkillLine33, kSkillLine34}},
      {"法师",
       {2, 3, 4, 7, 8, 9, 10},
       {kSkillLine11, kSkillLine12, kSkillLine13, kSkillLine22, kSkillLine23, kSkillLine24, kSkillLine25}},
  };
  for (const ClassSkills& c : kClasses) {
    if (c.zhiye == zhiye) return &c;
  }
  return nullptr;
}

// Step 6: the skill panel keeps only what the class can learn.
void TrimSkillPanel(Game& game) {
  const ClassSkills* skills = SkillsOfClass(game.hero.ZhiYe);
  // An unknown class leaves the panel as it is.
  if (skills == nullptr) return;
  for (int k : skills->hidden_skills) {
    ShowControl(game, platform::Ui::ArrayName(kSkillIconBase, k), false);
    ShowControl(game, platform::Ui::ArrayName(kSkillKeyBase, k), false);
  }
  for (std::string_view line : skills->hidden_lines) ShowControl(game, line, false);
}

// Step 7: the view of the saved cell and its minimap.
void ShowSavedView(Game& game) {
  // The reverse of ShownX and ShownY: a saved X of 20 gives ViewX 13, which is shown as 20 again,
  // with the hero in grid column 21.
  game.world.ViewX = game.hero.X - 7;
  game.world.ViewY = game.hero.Y - 7;
  LoadMinimapPicture(game);
  PlaceMinimap(game);
}

// Step 8.
void ResetDrawWindow(Game& game) {
  // 15 columns by 14 rows, which cover the 720 x 448 game screen with cells of 48 x 32.
  WorldState& w = game.world;
  w.DrawColFirst = 0;
  w.DrawColLast = 14;
  w.DrawRowFirst = 0;
  w.DrawRowLast = 13;
  SetControlText(game, kShopPrice, "");
  SetControlText(game, kSellPrice, "");
}

// Steps 9 and 10: the return map, then the teleport onto the return point.
void GoToReturnPoint(Game& game) {
  const MapLoadResult loaded = EnterReturnPoint(game);
  if (!loaded.ok) {
    // Without its map no game can run; the player is told which file failed.
    game.ui().MsgBox(loaded.error.empty() ? std::string(kLoadFailureMessage) : loaded.error);
    // Nothing is returned to PrepareGame; it learns of the failure from ShutdownRequested.
    Shutdown(game);
  }
}

}  // namespace

void BuildDifficultyPanel(Game& game) {
  // A second call finds the panel and leaves it alone, so controls and handlers are not added
  // twice.
  if (game.ui().Find(kDifficultyPanel) != nullptr) return;
  platform::Ui& ui = game.ui();
  Control* found = ui.Find(kMainForm);
  if (found == nullptr) return;
  Control& form = *found;
  Control& panel = ui.Add(form, ControlKind::Panel, std::string(kDifficultyPanel), (form.width - kPanelWidth) / 2,
                          (form.height - kPanelHeight) / 2, kPanelWidth, kPanelHeight);
  panel.border = true;
  panel.visible = false;
  Control& title = ui.Add(panel, ControlKind::Label, "LLevelTitle", 0, 14, kPanelWidth, 20, "选择游戏难度");
  title.align = platform::Align::Centre;
  for (int d = 1; d <= 3; ++d) AddDifficultyButton(game, panel, d);
  // Must follow the loop: the buttons are created without pictures and are looked up by name to
  // receive them.
  ShowOpenDifficulties(game);
}

// A flag of 0 opens difficulty 1 only, 1 adds difficulty 2, and 2 or more adds difficulty 3.
bool DifficultyOpen(const Game& game, int d) {
  switch (d) {
    case 1: return true;
    case 2: return OpenFlag(game) > 0;
    case 3: return OpenFlag(game) >= 2;
    default: return false;
  }
}

void ShowOpenDifficulties(Game& game) {
  for (int d = 1; d <= 3; ++d) {
    const DifficultyButton& b = kButtons[d];
    SetControlPicture(game, b.name, DifficultyOpen(game, d) ? b.open_picture : b.closed_picture);
  }
}

void ShowDifficultyPanel(Game& game) {
  if (Control* panel = game.ui().Find(kDifficultyPanel)) {
    panel->visible = true;
    game.ui().BringToFront(*panel);
  }
}

void PressDifficulty(Game& game, int d) {
  if (d < 1 || d > 3 || !DifficultyOpen(game, d)) return;
  SetControlPicture(game, kButtons[d].name, kButtons[d].pressed_picture);
}

// A closed button keeps its handlers, so the test is made here as well as on the press. The
// release alone decides; no earlier press is remembered.
void ReleaseDifficulty(Game& game, int d) {
  if (d < 1 || d > 3 || !DifficultyOpen(game, d)) return;
  game.world.Difficulty = d;
  game.world.DifficultyChosen = true;
  ShowControl(game, kDifficultyPanel, false);
  // Set once the choice is stored and before Yield, so code that runs during the yield sees a
  // complete request.
  game.world.StartRequested = true;
  // The game's own dispatches take the events after this release, as they would in play.
  game.ui().Yield();
}

// The hero's record must be filled before this call: the steps read its skill slots, class, saved
// cell and event flags.
void PrepareGame(Game& game) {
  // From here on the game screen and the keys steer the hero.
  AttachHeroInput(game);
  // True means failure here.
  if (LoadMonsterKinds(game)) {
    game.ui().MsgBox(kLoadFailureMessage);
    Shutdown(game);
    return;
  }
  PrepareItemIndex(game);
  SetRegenInterval(game);
  RedrawSlots(game);
  RefreshCharacterPanel(game);
  ReadOptions(game);
  ReadKeyBindings(game);
  ShowCastingIcon(game);
  TrimSkillPanel(game);
  ShowSavedView(game);
  ResetDrawWindow(game);
  ShowControl(game, kBottomBar, true);
  GoToReturnPoint(game);
  // The steps below need the map that GoToReturnPoint loads.
  if (game.world.ShutdownRequested) return;
  DispatchEvents(game);
  // An event just dispatched may have ended the program too.
  if (game.world.ShutdownRequested) return;
  if (game.hero.EventFlags[kStoryShownFlag] == 0) {
    // Marked before the story runs, so a story cut short still counts as shown.
    game.hero.EventFlags[kStoryShownFlag] = 1;
    ShowOpeningStory(game);
  }
  if (game.world.ShutdownRequested) return;
  ComputeSetGlow(game);
  // The label comes with the same flag value that opens difficulty 2.
  if (OpenFlag(game) > 0) ShowControl(game, kFullMapLabel, true);
}

}  // namespace realm
