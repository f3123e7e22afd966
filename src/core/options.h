#pragma once
// The eight option flags of the system panel and the kept ninth value of the options file.
#include <array>
#include <cstdint>

namespace realm {

// The eight option boxes in the order of the options file.
enum class OptionBox : uint8_t {
  GameMusic,   // LGameMusic "游戏音效" -> SoundOn
  FullHp,      // LFullHP "全屏显示怪物体力" -> ShowAllMonsterHp
  FullItem,    // LFullItem "全屏显示道具名称" -> ShowAllItemNames
  AutoItem,    // LAutoItem "自动拣取脚下道具" -> AutoPickUp
  ActNumber,   // LActNumber "伤害数值显示" -> ShowDamageNumbers
  MgcLock,     // LMgcLock "魔法锁定" -> MagicLock
  ListMinMap,  // LlistMinMap "小地图显示" -> ShowMinimap
  ShowId,      // LshowID "角色ID显示" -> ShowHeroName
};
inline constexpr int kOptionBoxCount = 8;

struct Options {
  // Every flag is off until the options file is read.
  bool SoundOn = false;            // "游戏音效": sounds play
  bool ShowAllMonsterHp = false;   // "全屏显示怪物体力": health bars of all monsters on screen
  bool ShowAllItemNames = false;   // "全屏显示道具名称": names of all items on the ground
  bool AutoPickUp = false;         // "自动拣取脚下道具": what lies under the hero is picked up
  bool ShowDamageNumbers = false;  // "伤害数值显示": floating damage numbers
  bool MagicLock = false;          // "魔法锁定": a spell keeps its monster as the locked SpellTarget
  bool ShowMinimap = false;        // "小地图显示": the minimap box is shown, else tucked away
  bool ShowHeroName = false;       // "角色ID显示": the hero's name is drawn
  // The boxes' values (0 clear, 1 ticked, 2 grey), in file order. The panel shows them; they
  // start as designed: sound and damage numbers ticked.
  std::array<int, kOptionBoxCount> BoxValue{1, 0, 0, 0, 1, 0, 0, 0};
  // The file's ninth value, written back as read (0 when never read).
  long long Kept = 0;
  // The last write of the options file failed; the player has been told once.
  bool WriteFailed = false;
};

// The flag a box drives.
bool& OptionFlag(Options& options, OptionBox box);
bool OptionFlag(const Options& options, OptionBox box);

}  // namespace realm
