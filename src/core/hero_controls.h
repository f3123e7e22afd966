#pragma once
// Small reads and writes of the window that the hero's input rules need. Each is harmless in
// a game without a window or toolkit, or when the named control does not exist.
#include <string_view>

#include "platform/window.h"

namespace realm {

struct Game;

// Whether a key is held down at this moment (polled, not a queued event).
bool KeyHeld(Game& game, platform::Key key);
// Whether either Shift key is held down.
bool ShiftHeld(Game& game);
// Whether the named control exists and is shown (its own visible flag).
bool ControlShown(Game& game, std::string_view name);
// Whether the focused control takes typed text (a shown, writable text box or a combo box one
// can type into): letters and digits then belong to the field, not to the game.
bool TypingIntoAField(Game& game);
// Shows or hides the named control.
void ShowControl(Game& game, std::string_view name, bool shown);
// Runs the named button's click action as a click on it would.
void PressButton(Game& game, std::string_view name);
// Sets the caption or text of the named control.
void SetControlText(Game& game, std::string_view name, std::string_view text);
// Shows a picture file (a game path) in the named image or panel; an empty path clears it.
void SetControlPicture(Game& game, std::string_view name, std::string_view game_path);

}  // namespace realm
