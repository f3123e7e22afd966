#pragma once
// The status display over the frame: orb, health and mana bars with their texts, the frame
// rate, the floating numbers, the position line, the target's health bar and the full-screen
// flash; and the screen messages, which lie above every open panel.
#include <string>

#include "platform/gfx.h"

namespace realm {

struct Game;

// Draws the whole status display in that order (step 11 of the frame).
void DrawStatusDisplay(Game& game);

// The screen messages in use, line l at (15, 60 + 16 l) from `origin` (the game screen's
// top-left corner in the current target), each on a band that sets it off (light under dark
// letters, dark under bright ones). Drawn after the panels of the
// game screen, so a warning shows while a shop or bank is open.
void DrawScreenMessages(Game& game, platform::Point origin);

// One frame of the floating numbers: every entry in use rises by 2, is drawn (digit images,
// or the MISS image) fully opaque up to rise 99 and fading after, and is freed above 120.
// The caller draws them only while damage numbers are shown; otherwise they wait unchanged.
void DrawFloatingNumbers(Game& game);

// The position line's text: sub-map name, " (", ViewX + 7, ",", ViewY + 7, ")".
std::string PositionLine(const Game& game);

}  // namespace realm
