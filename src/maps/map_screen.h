#pragma once
// What a map change does on screen around the game picture: the frame pictures, the side
// panel, the loading screen, message boxes and the events dispatched while loading.
#include <string_view>

namespace platform {
class Control;
}

namespace realm {

struct Game;

// Creates the frame pictures around the game screen on Form1, hidden until a map is shown:
// `PbkUp`, `PbkLeft`, `PbkRight`, `PbkDown2` and the bottom bar `PBkDown1`. Those that exist
// are kept; nothing without the toolkit or Form1.
void BuildFramePictures(Game& game);
// The bottom bar `PBkDown1` that the system and inventory buttons sit on, with the other
// frame pictures built first when they are missing; nullptr without the toolkit or Form1.
platform::Control* BottomBar(Game& game);
// Shows or hides the frame pictures and the minimap box (those that exist).
void ShowFramePictures(Game& game, bool visible);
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
