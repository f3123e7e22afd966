#pragma once
// Data read from the game databases for the running game.
namespace realm {

// Filled in by the items work.
struct GameTables {};

}  // namespace realm
