#pragma once
// The script variables, the three tests ("#IF", "#ITEMCK", "#MONCK") and "#CHANGE".
#include <cstdint>
#include <string_view>

namespace realm {

struct Game;

// The value "#IF" reads for a variable name (any letter case): -1 for a name it cannot read;
// "RND" draws a new 0..99 on every read.
int32_t ScriptValue(Game& game, std::string_view name);
// "#IF name op n": op ">", "<" or "="; any other operator is false.
bool TestCondition(Game& game, std::string_view line);
// "#ITEMCK name op n": counts bag slots 21..56 holding that item ("金币..." counts 0, an empty
// name the empty slots).
bool TestItemCount(Game& game, std::string_view line);
// "#MONCK kind op n": counts live monsters of that kind on cells (1..150, 1..150).
bool TestMonsterCount(Game& game, std::string_view line);
// "#CHANGE name op n": op "=", "+" or "-" on a changeable variable (results held to the
// 32-bit range, LEVEL to 0..120); "MONEY" rounds n and always plays the coin sound and posts n + "金币".
// The character panel is refreshed in every case.
void ChangeByCommand(Game& game, std::string_view line);

}  // namespace realm
