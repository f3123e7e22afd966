#pragma once
// Starting the drawing side of the game and the few drawing operations shared by the frame
// and the full-screen sequences.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gfx.h"

namespace realm {

struct Game;

// Start-up step 2: seeds the random generator from the time of day, sizes `GameScreen` and
// places `Form1` (when the toolkit has them), creates the 720 x 448 game screen and the
// 912 x 576 floor buffer (filled from "\date\Item\1.bmp"), sets `Running`, clears `Paused`,
// makes the hero and object tints white, puts the summoned spirit at rest on frame 1 and
// reads "\DisplayMemory.cfg".
void StartRenderDevice(Game& game);

// The first field of "\DisplayMemory.cfg" as a byte: 0 when the file is missing, its first
// field is not a number or lies outside 0..255.
uint8_t ReadDisplayMemory(const Game& game);
// The same from the file's bytes.
uint8_t ParseDisplayMemory(std::string_view bytes);

// Draws one line of text with the game font into the current target, top-left corner at
// (x, y) rounded; no wrapping.
void DrawText(Game& game, std::string_view utf8, platform::Color colour, float x, float y);

// Writes the name label of something whose cell's top-left corner is at game screen pixel
// (x, y): there, but moved inside the seen part of the screen (within the frame strips) while
// any of the cell is in view, so a name at an edge is not cut.
void DrawNameLabel(Game& game, std::string_view utf8, platform::Color colour, int x, int y);

// Draws a texture (or `source` of it) at (x, y) in `colour` at `scale`; None draws nothing.
void DrawTexture(Game& game, platform::TextureId texture, float x, float y, platform::Color colour = platform::kWhite,
                 std::optional<platform::Rect> source = std::nullopt, float scale_x = 1, float scale_y = 1);

// Makes the game screen the drawing target (frames and full-screen pictures draw there).
void TargetGameScreen(Game& game);
// Shows the game screen: the toolkit draws every form (the game screen in `GameScreen`)
// and presents the window.
void PresentGameScreen(Game& game);

}  // namespace realm
