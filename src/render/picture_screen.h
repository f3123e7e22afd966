#pragma once
// Full-screen pictures drawn outside the frame: a picture shown alone on black. The frame
// pictures hidden while one shows are the map screen's (ShowFramePictures).
#include "platform/gfx.h"

namespace realm {

struct Game;

// Clears the game screen to black, copies the whole surface to (x, y) and presents. A
// missing surface shows the black screen alone.
void ShowPicture(Game& game, platform::SurfaceId picture, int x, int y);

// A surface of w x h filled from image `record` of "\date\Game"; black when the record is
// missing, None when the surface cannot be made.
platform::SurfaceId LoadGamePicture(Game& game, int record, int w, int h);

}  // namespace realm
