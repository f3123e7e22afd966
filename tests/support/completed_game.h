#pragma once
// A character's save marked as if its game had been completed once (event flag 20, which the
// ending sets), for tests of what only such a player sees.
#include <filesystem>
#include <string>
#include <string_view>

namespace testsupport {

// Reads character `id`'s save in the program folder `folder`, sets event flag 20 to 1 and saves
// it again through the game's own save code, keeping the rest. Empty when done, else why not.
std::string MarkGameCompleted(const std::filesystem::path& folder, std::string_view id);

}  // namespace testsupport
