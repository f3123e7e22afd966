#pragma once
// Drawing and ageing the cell effects: each entry's count rises by one per frame, picks the
// frame of its kind's screen-effect set ("\date\mgc\sp" + kind), is drawn at its kind's place
// and is freed when its kind's end test holds.
#include <cstdint>

namespace realm {

struct Game;

// Kind 2 (a spell's closing flash) lies beneath the characters; every other kind above them.
enum class CellEffectLayer : uint8_t { BeneathCharacters, AboveCharacters };

// Draws and advances every entry of the layer's kinds, in entry order. An entry of a kind
// without a row in the effect table (0 and 1..10 have one) is freed without drawing.
void DrawCellEffects(Game& game, CellEffectLayer layer);

}  // namespace realm
