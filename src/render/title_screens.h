#pragma once
// The two title screens at start-up.
namespace realm {

struct Game;

// Start-up step 3: title picture 5 fades in at (180, 170), waits for a key, fades out; then
// picture 6 the same at (150, 120). A fade is 256 frames, background and picture going
// together from black to full colour (or back), paced to about one second by the game clock.
void ShowTitleScreens(Game& game);

// Milliseconds one fade takes.
inline constexpr int kFadeMs = 1000;

}  // namespace realm
