#include "flow/keyboard.h"

#include <optional>
#include <string>

#include "combat/spell_release.h"
#include "combat/spirit_summon.h"
#include "core/control_names.h"
#include "flow/full_screen.h"
#include "core/game.h"
#include "core/hero_controls.h"
#include "flow/panel_escape.h"
#include "flow/screenshot.h"
#include "flow/quit_question.h"
#include "gm/cheat_panel.h"
#include "items/character_record.h"
#include "items/inventory.h"
#include "items/item_use.h"
#include "platform/clock.h"
#include "saves/key_bindings_panel.h"

namespace realm {
namespace {

using platform::Key;

constexpr uint32_t kBeltDelayMs = 600;

bool PanelsAllowed(Game& game) { return !game.world.Paused && !ControlShown(game, kDifficultyPanel); }

// A key that puts a character into a text field: while one is focused it is the field's, so a
// name typed in the main menu does not also drive the hero.
bool TypesACharacter(Key key) {
  return (key >= Key::A && key <= Key::Z) || (key >= Key::D0 && key <= Key::D9) || key == Key::Space;
}

// SummonSpirit and DismissSpirit post their own messages.
void ToggleSpirit(Game& game, int level) {
  if (game.combat.SpiritLevel > 0)
    DismissSpirit(game);
  else
    SummonSpirit(game, level);
}

void OnKeyO(Game& game) {
  if (PanelsAllowed(game)) PressButton(game, kBagButton);
  if (ControlShown(game, kSkillPanel))
    PressButton(game, kSidePanelClose);
  else
    ShowControl(game, kSkillPanel, true);
}

void OnKeyP(Game& game) {
  if (game.hero.HP <= 0 || ControlShown(game, kDifficultyPanel)) return;
  ShowControl(game, kSidePanel, false);
  PressButton(game, kSystemButton);
}

}  // namespace

void OnMainWindowKeyDown(Game& game, Key key) {
  // A key the bindings panel waits for is that key and nothing else.
  if (TakeKeyForBinding(game, key)) return;
  const std::optional<KeyAction> action = game.keys.ActionOf(key);
  // The display switch works everywhere, also while typing: it changes no game state.
  if (action == KeyAction::FullScreen || (key == Key::Enter && KeyHeld(game, Key::Alt))) return ToggleFullScreen(game);
  const bool typing = ControlShown(game, kCheatCommandBox) || CheatFieldFocused(game);
  if (typing && key != Key::Home) return;
  if (TypesACharacter(key) && TypingIntoAField(game)) return;
  switch (key) {
    case Key::Escape:
      if (!CloseTopmostPanel(game)) AskQuit(game);
      return;
    case Key::F12: AskQuit(game); return;
    case Key::Home: ToggleCheatPanel(game); return;
    default: break;
  }
  if (action) RunKeyAction(game, *action);
}

void RunKeyAction(Game& game, KeyAction action) {
  const int index = static_cast<int>(action);
  // Belt and skill keys wait for a game: before it starts there is no map to use a potion or a
  // scroll on. A pause (a panel, a dialog) does not stop them.
  if (action >= KeyAction::Belt1 && action <= KeyAction::Belt6) {
    if (game.world.DifficultyChosen) UseBeltKey(game, index - static_cast<int>(KeyAction::Belt1) + 1);
    return;
  }
  if (action >= KeyAction::Skill1 && action <= KeyAction::Skill8) {
    if (game.world.DifficultyChosen) ChooseSkillByKey(game, index - static_cast<int>(KeyAction::Skill1) + 1);
    return;
  }
  switch (action) {
    case KeyAction::Bag:
      if (PanelsAllowed(game)) PressButton(game, kBagButton);
      break;
    case KeyAction::Skills: OnKeyO(game); break;
    case KeyAction::SystemPanel: OnKeyP(game); break;
    case KeyAction::Character:
      if (PanelsAllowed(game)) PressButton(game, kCharacterButton);
      break;
    case KeyAction::FollowMouse: game.world.LeftHeld = true; break;
    case KeyAction::Screenshot: TakeScreenshot(game); break;
    case KeyAction::FullScreen: ToggleFullScreen(game); break;
    default: break;  // the walking keys are read as held, by the hero's tick
  }
}

void UseBeltKey(Game& game, int n) {
  const int belt = 10 + n;
  const ItemRecord& item = game.hero.Items[belt];
  if (item.IsEmpty()) return;
  const uint32_t now = game.clock().TickCount();
  if (static_cast<uint32_t>(now - game.hero_input.LastUseTick) <= kBeltDelayMs) return;
  game.hero_input.LastUseTick = now;
  int slot = belt;
  for (int s = kBagFirst; s <= kBagLast; ++s) {
    if (game.hero.Items[s].Name == item.Name) {
      slot = s;
      break;
    }
  }
  UseItem(game, slot);
}

void ChooseSkillByKey(Game& game, int n) {
  const std::string mark = "F" + std::to_string(n);
  for (int a = 2; a <= 15; ++a) {
    const std::string& slot = game.hero.M[a];
    if (slot.rfind(mark, 0) != 0) continue;
    game.hero.NowMc = a;
    SetControlPicture(game, kCastingIcon, "\\date\\mgc\\ico\\" + std::to_string(a) + ".bmp");
    if (a == 4) return TogglePowerHit(game);
    if (a == 9 && SkillLevel(game.hero, 9) > 0) return ToggleSpirit(game, SkillLevel(game.hero, 9));
  }
}

}  // namespace realm
