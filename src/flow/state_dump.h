#pragma once
// The game's state as JSON, for scenario dumps: two runs of one scenario must give the same
// text, so nothing here may depend on wall-clock time or addresses.
#include <functional>
#include <string>

namespace platform {
class JsonWriter;
}

namespace realm {

struct Game;

// The whole dump: world state, hero, monster slots, screen messages, shown windows and boxes.
// `more` may add fields of its own at the end of the top object.
std::string DumpState(Game& game, const std::function<void(platform::JsonWriter&)>& more = {});

// The sections, each an object value written after its key.
void DumpWorld(platform::JsonWriter& j, const Game& game);
void DumpWindows(platform::JsonWriter& j, Game& game);

}  // namespace realm
