#pragma once
// What the game-master panel's buttons and check boxes do. Each action takes the texts the
// panel shows at the moment of the click, so it can be driven without the panel.
#include <cstdint>
#include <string_view>

namespace realm {

struct Game;

// The panel's five switches.
enum class CheatSwitch : uint8_t { HpLock, MpLock, Invisible, EverySlash, EveryFireDragon };

// "得到": one item of that name through "#give name 1" (an unknown name gives nothing).
void GiveCheatItem(Game& game, std::string_view item_name);
// "确认": "#change <var> = amount" for a known stat name, then the character panel is
// refreshed; any other stat name only refreshes.
void ChangeCheatStat(Game& game, std::string_view stat, std::string_view amount);
// "移动": teleports to a known place name; any other text does nothing.
void MoveToCheatPlace(Game& game, std::string_view place);
// "召唤": a monster of that kind on the cell diagonally below-right of the hero, unless a
// monster stands there (or the kind is unknown).
void SummonCheatMonster(Game& game, std::string_view kind_name);
// "解锁全部技能": shows every skill icon and key label and the lines Line11..13, Line31..34 of
// the skill panel. Skill levels stay.
void UnlockAllSkills(Game& game);
// "生命魔法加满": HP and Mp to their maxima.
void FillHpAndMp(Game& game);
// A switch's box became `ticked`: sets its flag; the two swing modes untick each other's box,
// so at most one of them is on.
void SetCheatSwitch(Game& game, CheatSwitch which, bool ticked);
// The check box of a switch ("LhpLck", "LmpLck", "Lys", "Lddzk", "Lddhl").
std::string_view CheatSwitchBox(CheatSwitch which);

}  // namespace realm
