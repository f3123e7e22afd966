#pragma once
// The status display over the frame: orb, health and mana bars with their texts, the frame
// rate, the floating numbers, the position line, the target's health bar, the screen messages
// and the full-screen flash.
#include <string>

namespace realm {

struct Game;

// Draws the whole status display in that order (step 11 of the frame).
void DrawStatusDisplay(Game& game);

// One frame of the floating numbers: every entry in use rises by 2, is drawn (digit images,
// or the MISS image) fully opaque up to rise 99 and fading after, and is freed above 120.
// The caller draws them only while damage numbers are shown; otherwise they wait unchanged.
void DrawFloatingNumbers(Game& game);

// The position line's text: sub-map name, " (", ViewX + 7, ",", ViewY + 7, ")".
std::string PositionLine(const Game& game);

}  // namespace realm
