#pragma once
// Full-screen pictures drawn outside the frame: a picture shown alone on black, and the
// frame pictures around the game screen hidden while one shows.
#include "platform/gfx.h"

namespace realm {

struct Game;

// Clears the game screen to black, copies the whole surface to (x, y) and presents. A
// missing surface shows the black screen alone.
void ShowPicture(Game& game, platform::SurfaceId picture, int x, int y);

// Hides or shows the frame pictures PbkUp, PbkLeft, PbkRight, PBkDown1, PbkDown2 and the
// minimap Pminimap (those that exist).
void ShowFramePictures(Game& game, bool visible);

// A surface of w x h filled from image `record` of "\date\Game"; black when the record is
// missing, None when the surface cannot be made.
platform::SurfaceId LoadGamePicture(Game& game, int record, int w, int h);

}  // namespace realm
