#pragma once
// What a map change does on screen around the game picture: the frame pictures, the side
// panel, the loading screen, message boxes and the events dispatched while loading.
#include <string_view>

namespace realm {

struct Game;

// Hides the frame pictures around the game screen, the minimap box and the side panel.
void HideMapFrames(Game& game);
// Shows the frame pictures and the minimap box again (not the side panel).
void ShowMapFrames(Game& game);
// Hides the side panel `Psys2`.
void HideSidePanel(Game& game);
// Runs the window events waiting now (handlers then see the map as it is at this moment).
void DispatchPendingEvents(Game& game);
// The loading screen: the game screen cleared to black with the two menu pictures, presented.
// Draws nothing without a graphics service.
void ShowLoadingScreen(Game& game);
// A modal message box with an OK button; returns once it is closed (at once without a ui).
void ShowMapMessageBox(Game& game, std::string_view text);

}  // namespace realm
