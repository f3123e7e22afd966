#pragma once
// The full-screen backdrop `Form3`: the black window behind the game screen with the game's
// name, the full-map view `Picture1` / `MaxMap` that the player drags, and the experience bar
// `EX` along its bottom edge.

namespace platform {
class Control;
}

namespace realm {

struct Game;

// Where the hero's cell lands in the full-map box: MaxMap's corner is 125 - 5 x View.
inline constexpr int kFullMapCentre = 125;

// Creates Form3 and its controls, hidden; nothing without the toolkit or when it exists.
void BuildFullMapWindow(Game& game);
// Form3, opened on its first use: shown behind Form1, which stays in front. nullptr when the
// window was never built.
platform::Control* Backdrop(Game& game);
// Whether the full map lies in front of the game screen.
bool FullMapShown(Game& game);

// `L_MaxMap`: pauses the game and brings the full map, centred on the hero, in front.
void OpenFullMap(Game& game);
// Puts the hero's cell back under the crosshair and shows the crosshair (`Picture1` click,
// a right-click on `MaxMap`). A left-drag on `MaxMap` moves the map with the pointer.
void CentreFullMap(Game& game);
// `Form3` mouse down on the black area: back to the game, which runs again.
void ReturnFromFullMap(Game& game);

}  // namespace realm
