#pragma once
// Talking to an NPC clicked on the map.
#include <string_view>

namespace realm {

struct Game;

// Fetches and runs the script of the NPC with code `npc_code` on the current map.
void TalkToNpc(Game& game, std::string_view npc_code);

}  // namespace realm
