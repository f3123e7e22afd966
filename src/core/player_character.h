#pragma once
// The hero's record: name and class, fight values (totals including worn equipment),
// progression, money, item and skill slots, and the marks kept and saved beside it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/item_record.h"

namespace realm {

inline constexpr int kItemSlotCount = 120;  // item slots 1..120
inline constexpr int kSkillSlotCount = 20;  // skill slots M1..M20
inline constexpr int kSkillCount = 15;      // skills 1..15 live in M1..M15
inline constexpr int kEventFlagCount = 40;  // story flags Et1..Et40
inline constexpr int kMaxLevel = 120;

struct PlayerCharacter {
  std::string ID;     // the character's name, at most 4 characters; also the save file's name
  std::string ZhiYe;  // class: "战士", "道士" or "法师"

  int32_t HP = 0, HpMax = 0;  // hit points and their maximum ("生命")
  int32_t Mp = 0, MpMax = 0;  // magic points and their maximum ("魔力")
  int32_t Dc = 0, DcMax = 0;  // attack range, low and high ("攻击")
  int32_t Mc = 0, McMax = 0;  // magic range ("魔法")
  int32_t Df = 0, DfMax = 0;  // defence range ("防御")
  int32_t Mf = 0, MfMax = 0;  // magic defence range ("魔防")
  int32_t Nb = 0;             // dodge ("躲避")
  int32_t Acc = 0;            // accuracy ("准确")
  int32_t DcSpeed = 0;        // attack speed; the swing's pace uses at most 10
  int32_t XiHP = 0;           // life steal: how often a blow gives HP back
  int32_t MaBi = 0;           // paralysis chance, percent
  int32_t zd = 0;             // poison chance, percent
  int32_t Luck = 0;           // luck ("幸运"): raises lucky blows, stolen life and poison dealt
  int32_t Heavy = 0;          // weight the hero can carry ("负重")
  int32_t Money = 0;          // gold carried
  int32_t Bank = 0;           // gold kept in the bank
  int32_t SP = 0;             // saved and loaded, read by no rule
  int32_t Ex = 0;             // experience towards the next level, which costs Level * Level * 10
  int32_t Level = 1;          // 1..120
  int32_t LevelPoint = 0;     // unspent level points ("属性点")
  int32_t SpPoint = 0;        // unspent skill points ("技能点")
  int32_t PoisonTime = 0;     // ticks of poison left, 0 = not poisoned
  int32_t InvisibleTime = 0;  // ticks of invisibility left
  int32_t X = 0, Y = 0;       // cell as loaded from the save; the live position is the view's

  // Item slots [1..120]: 1-10 worn, 11-16 belt, 21-56 bag, 61-120 bank. [0] is never used.
  std::array<ItemRecord, kItemSlotCount + 1> Items{};

  // Skill slots [1..20]: two-character key mark ("F1".."F8", "??", "SP") + level digit.
  // Slot 20 holds the account mark "普通", "专家" or "作弊". [0] is never used.
  std::array<std::string, kSkillSlotCount + 1> M{};
  int32_t NowMc = 0;  // skill chosen for casting, 0 = none
  int32_t MapS = 0;   // highest town reached, 0..255

  // Kept beside the record and saved with it.
  int32_t GoMain = 0, GoSub = 0, GoX = 0, GoY = 0;        // the town return point: main map, sub-map, cell
  std::array<int32_t, kEventFlagCount + 1> EventFlags{};  // story flags Et1..Et40 [1..40]; [0] unused

  // Sprite sets in use: clothes' and weapon's appearance numbers; 100+ is a spirit shape.
  int32_t BodyForm = 0;
  int32_t WeaponForm = 0;
};

}  // namespace realm
