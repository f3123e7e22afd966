#pragma once
// The command executors. Each takes a whole command line (the command word is not examined,
// so other modules may build lines such as "#give 金创药小 1"); arguments are ScriptWords.
// Coordinates outside the 200 x 200 grid make a command do nothing.
#include <string_view>

namespace realm {

struct Game;

// Most items one "#GIVE" hands out; larger counts are cut to it so a script cannot stall the game.
inline constexpr int kMaxGiveCount = 1000;

// "#GIVE name count": count items into the bag (or on the ground), the item sound each time;
// "金币" pays count coins with the coin sound. The name is posted in green in every case.
void GiveByCommand(Game& game, std::string_view line);
// "#TAKE name count": count times the first bag item of that name goes; "金币" takes coins
// (money may go below 0). No sound, no message.
void TakeByCommand(Game& game, std::string_view line);
// "#MOB kind x y": a new monster of that kind (by exact name) in the next slot at (x, y),
// unless a monster stands there, the kind is unknown or all 300 slots are in use.
void SummonByCommand(Game& game, std::string_view line);
// "#KILLNPC x y": hides the NPC entry of that cell behind a leading "*".
void RemoveNpc(Game& game, std::string_view line);
// "#UNNPC x y": removes a leading "*" from the cell's NPC entry.
void RestoreNpc(Game& game, std::string_view line);
// "#KILLMON x y": the cell's occupancy becomes free, whatever it held; slots are untouched.
void ClearMonsterCell(Game& game, std::string_view line);
// "#KILLMONALL": every monster code leaves the occupancy grid; slots are untouched.
void ClearAllMonsters(Game& game);
// "#WLEVELUP": the worn weapon's Ex grows by 2000, at most to 10000.
void TrainWeapon(Game& game);
// "#GOMAP": the hero's cell becomes the return point; a town raises MapS to its rank.
void MarkReturnPoint(Game& game);
// "#BACKCITY", death and the return scroll: teleports to the return point.
void GoToReturnPoint(Game& game);
// "#MC5": teaches skill 5 at level 1 when not learned; the learning flash in any case.
void TeachSkill5(Game& game);

}  // namespace realm
