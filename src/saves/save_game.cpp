#include "saves/save_game.h"

#include "core/game.h"

namespace realm {

// The save file itself comes with the save work; until then nothing is written.
bool SaveGame(Game&) { return false; }

}  // namespace realm
