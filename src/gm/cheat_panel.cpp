#include "gm/cheat_panel.h"

namespace realm {

// Entry point of the game-master work; the Home key reaches it, nothing opens yet.
void ToggleCheatPanel(Game&) {}

}  // namespace realm
