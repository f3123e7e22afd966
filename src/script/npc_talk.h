#pragma once
// Talking to an NPC clicked on the map.
#include <string_view>

namespace realm {

struct Game;

// Fetches the script of NPC `npc_code` on the current sub-map, keeps it upper-cased as the
// dialog script and runs it from line 1 in the dialog panel. An NPC without a script row does
// nothing; an unreadable NPC database posts a red screen message.
void TalkToNpc(Game& game, std::string_view npc_code);

}  // namespace realm
