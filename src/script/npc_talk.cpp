#include "script/npc_talk.h"

namespace realm {

// Entry point of the NPC-dialog work; a click on an NPC reaches it, no dialog opens yet.
void TalkToNpc(Game&, std::string_view) {}

}  // namespace realm
