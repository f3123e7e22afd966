#pragma once
// The panel "按键设置" (PKeys), reached from the system panel: each keyboard action with its key.
// A click on a key (LKey(i), i by KeyAction) waits for the next key press and binds it; a fixed
// key or one another action has is refused with a note; "恢复默认" gives back the defaults. Every
// change is written to the key-bindings file at once.
#include "platform/window.h"

namespace realm {

struct Game;

// Builds the hidden panel once (nothing without a toolkit or when it exists).
void BuildKeyBindingsPanel(Game& game);

// Shows the panel in front with the current keys; the game stays paused until it is closed.
void ShowKeyBindingsPanel(Game& game);

// "关闭": hides the panel, stops waiting for a key and resumes the game.
void CloseKeyBindingsPanel(Game& game);

// While a key of the panel waits, the next key press goes here instead of to its action: Esc
// stops waiting, another key is bound or refused. True when the key was taken.
bool TakeKeyForBinding(Game& game, platform::Key key);

}  // namespace realm
