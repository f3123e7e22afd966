#pragma once
// The operations of other modules that the script commands use, behind one seam: the sound
// player, the bag, the character panel and the ending. Each forwards to its module where that
// module is part of the build; the interim bodies are marked in the .cpp.
#include <cstdint>
#include <string_view>

namespace realm {

struct Game;

// The interface sound channel, whatever the sound option says ("Sound\钱.wav").
void ScriptPlayWav(Game& game, std::string_view file);
// One item by name into the first free bag slot 21..56, or on the ground near the hero.
void ScriptGiveItem(Game& game, std::string_view name);
// Empties the first bag slot 21..56 whose item name equals `name`; nothing when none does.
void ScriptTakeItem(Game& game, std::string_view name);
// Empty bag slots among 21..56.
int ScriptFreeBagSlots(const Game& game);
// Heavy minus the weight of every named item in slots 1..16 and 21..56.
int32_t ScriptFreeCapacity(const Game& game);
// Rewrites the character and skill panels from the hero's record.
void ScriptRefreshPanels(Game& game);
// "#GAMEEND": the ending sequence; does not come back.
[[noreturn]] void ScriptRunEnding(Game& game);

}  // namespace realm
