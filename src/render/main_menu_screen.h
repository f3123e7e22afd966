#pragma once
// The main-menu screen and the images every game shares.
namespace realm {

struct Game;

// Start-up step 4: shows the two menu pictures (records 8 and 7 of "\date\game") as the
// loading screen, loads what every game shares (LoadSharedImages), writes the version line on
// a black screen and shows the main-menu panel `MainMeun`.
void ShowMainMenuScreen(Game& game);

// The shared loads in their order: the head layer with its offsets, the NPC and monster
// offsets, the interface images, the digits, the set glow, summon mark and screen overlay,
// and the blizzard's snow flakes.
void LoadSharedImages(Game& game);

// The version line written under the main menu.
inline constexpr const char* kVersionLine = "游戏版本：3.0.51";

}  // namespace realm
