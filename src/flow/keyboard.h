#pragma once
// The main window's key handler (it sees every key first).
#include "platform/window.h"
#include "core/key_bindings.h"

namespace realm {

struct Game;

// One key pressed: quit question (Esc first closes the topmost open panel), cheat panel, or
// the action the player's bindings give the key. While the game-master command box is shown
// only Home is heard; letters and digits typed into a text field stay the field's; a key the
// bindings panel waits for goes to it.
void OnMainWindowKeyDown(Game& game, platform::Key key);

// What a bound key does: belt items and skill choice (once a game runs), panels,
// follow-the-mouse, screenshot, full screen. The walking actions do nothing here.
void RunKeyAction(Game& game, KeyAction action);

// Belt key n (1..6): uses belt slot 10 + n, or the first bag slot with an item of the same
// name, when more than 600 ms have passed since the last use.
void UseBeltKey(Game& game, int n);

// Skill key Fn (n = 1..8): chooses the skill bound to it; skill 4 toggles the power swing and
// skill 9 (when learnt) calls or dismisses the spirit, each with its message.
void ChooseSkillByKey(Game& game, int n);

}  // namespace realm
