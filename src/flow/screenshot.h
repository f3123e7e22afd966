#pragma once
// F9: the game screen saved as a bitmap in the "Pic" folder.
#include <string>

#include "platform/clock.h"

namespace realm {

struct Game;

// Screenshot file name: year, month, day, hour, minute, second and `number`, unpadded, then
// ".bmp" ("2024615930742.bmp" for 2024-06-15 09:30:07 and 42).
std::string ScreenshotFileName(const platform::LocalDateTime& t, int number);

// Copies the 720 x 448 game screen, makes sure the folder "Pic" exists, saves the picture
// there under ScreenshotFileName (a number 0..98 drawn from the game's random sequence) and
// says so in a message box. A screen that cannot be read or a file that cannot be written is
// reported in the message box instead. Returns the path written (empty on failure).
std::string TakeScreenshot(Game& game);

}  // namespace realm
