#pragma once
// The eight option check boxes of the system panel and what a change of one does.
#include <string_view>

#include "core/options.h"

namespace platform {
class Control;
}

namespace realm {

struct Game;

// Control name of a box ("LGameMusic").
std::string_view OptionBoxName(OptionBox box);
// Caption of a box ("游戏音效").
std::string_view OptionBoxCaption(OptionBox box);

// Adds the eight boxes to `panel` (the system panel), one under the other from (left, top),
// ticked as the options' box values say; a click runs OnOptionBoxClick.
void AddOptionBoxes(Game& game, platform::Control& panel, int left, int top);

// A click on a box: the box's new state (ticked = 1) becomes its value and its flag, clearing
// the magic lock drops the locked target, the minimap box moves, the click sounds when sound
// is on, and the options file is rewritten.
void OnOptionBoxClick(Game& game, OptionBox box);

// Sets a box's value from code (0 clear, 1 ticked, 2 grey = on). When the value changes this
// has the same effect as a click that leaves the box in that state; otherwise nothing.
void SetOptionBoxValue(Game& game, OptionBox box, int value);

// Moves the minimap box `Pminimap` to its shown place or tucks it away above the screen's
// edge; nothing when the game has no such control.
void PlaceMinimapBox(Game& game, bool shown);

}  // namespace realm
