#pragma once
// A message box of the game as the X server shows it: found in a picture of the 800 x 600
// window by the toolkit's own colours, so a test can click its buttons where a player sees them.
#include <optional>
#include <vector>

#include "platform/gfx.h"
#include "platform/gfx_image.h"

namespace testsupport {

struct BoxOnScreen {
  platform::Rect box;                   // the box's face, frame and title bar left out
  std::vector<platform::Rect> buttons;  // left to right
};

// The box over the middle of `window`, with its buttons; nullopt when none is shown.
std::optional<BoxOnScreen> FindMessageBox(const platform::Image& window);

}  // namespace testsupport
