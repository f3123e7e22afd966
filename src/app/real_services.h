#pragma once
// The real machine as the game sees it, built in one place for every program that runs the game
// in a window (realmgame, realm-scenario --window), so what a test drives is what a player runs.
#include <filesystem>
#include <string>

#include "core/game.h"

namespace app {

// Opens the game window and fills `out` with the real services: the SDL window and its drawing,
// the system clock, a random generator seeded by the time of day, SDL sound (silent without a
// sound device), the socket network for the trade link, the window toolkit over that window,
// and `program_folder`. False when the window cannot be opened (`error` says why); `out` is then
// left as it was.
bool OpenRealServices(const std::filesystem::path& program_folder, realm::Services& out, std::string* error = nullptr);

}  // namespace app
