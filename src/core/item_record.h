#pragma once
// One item in memory: a bag or equipment slot, a ground item, a trade offer. Copied by value.
#include <cstdint>
#include <string>

namespace realm {

// The 33 fields of an item, in their fixed order. An empty `Name` is an empty slot, and such a
// record is otherwise all zero.
struct ItemRecord {
  int32_t GroundX = 0;  // map column while on the ground
  int32_t GroundY = 0;  // map row while on the ground
  std::string Name;     // the key of every lookup; empty = no item
  int32_t Type = 0;     // kind code (10 helmet ... 20 weapon, 99 never sold or lost)
  std::string Type2;    // one-character category tag ("衣" for clothes)
  int32_t Pic1 = 0;     // icon number: "\date\item\" + Pic1 + ".bmp"
  int32_t Pic2 = 0;     // appearance number (weapon or body sprite set)
  int32_t Hp = 0;       // HP a potion restores; equipment only shows it ("HP+")
  int32_t Mp = 0;       // MP a potion restores; equipment only shows it ("MP+")
  int32_t Dc = 0;       // attack range bonus, low ...
  int32_t DcMax = 0;    // ... and high
  int32_t DcSpeed = 0;  // attack speed bonus: 1 "快攻", 2 "急攻"
  int32_t Mc = 0;       // magic range bonus, low ...
  int32_t McMax = 0;    // ... and high
  int32_t Df = 0;       // defence range bonus, low ...
  int32_t DfMax = 0;    // ... and high
  int32_t Mf = 0;       // magic defence range bonus, low ...
  int32_t MfMax = 0;    // ... and high
  int32_t Nb = 0;       // dodge bonus
  int32_t Acc = 0;      // accuracy bonus
  int32_t Weight = 0;   // weight ("重量"), counted worn, on the belt and in the bag
  int32_t XiHP = 0;     // life-steal bonus
  int32_t MaBi = 0;     // paralysis chance bonus, percent
  int32_t Luck = 0;     // luck bonus
  int32_t zd = 0;       // poison chance bonus, percent
  int32_t dzlevel = 0;  // forge level, shown as " 锻造+" and the level
  int32_t Money = 0;    // value when sold: half the shop price, raised by enhancement
  int32_t NdDc = 0;     // DcMax needed to wear it, 0 = none
  int32_t NdMc = 0;     // McMax needed to wear it, 0 = none
  int32_t NdLevel = 0;  // Level needed to wear it, 0 = none
  int32_t SP = 0;       // skill whose level the item raises while worn; 0 = none
  int32_t JP = 0;       // score of the last scoring enhancement pass; 0 = plain item
  int32_t Ex = 0;       // weapon experience; the level ("Lv：") is Ex / 2000

  bool IsEmpty() const { return Name.empty(); }
  bool operator==(const ItemRecord&) const = default;
};

// Item kind codes the rules give meaning to.
inline constexpr int32_t kTypeWeapon = 20;

// A weapon's level: Ex / 2000, rounded toward zero.
inline int32_t WeaponLevel(const ItemRecord& item) { return item.Ex / 2000; }

}  // namespace realm
