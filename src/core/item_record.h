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
  std::string Name;     // empty = no item
  int32_t Type = 0;     // kind code (10 helmet ... 20 weapon, 99 never sold or lost)
  std::string Type2;    // one-character category tag ("衣" for clothes)
  int32_t Pic1 = 0;     // icon number: "\date\item\" + Pic1 + ".bmp"
  int32_t Pic2 = 0;     // appearance number (weapon or body sprite set)
  int32_t Hp = 0;
  int32_t Mp = 0;
  int32_t Dc = 0;
  int32_t DcMax = 0;
  int32_t DcSpeed = 0;
  int32_t Mc = 0;
  int32_t McMax = 0;
  int32_t Df = 0;
  int32_t DfMax = 0;
  int32_t Mf = 0;
  int32_t MfMax = 0;
  int32_t Nb = 0;
  int32_t Acc = 0;
  int32_t Weight = 0;
  int32_t XiHP = 0;
  int32_t MaBi = 0;
  int32_t Luck = 0;
  int32_t zd = 0;
  int32_t dzlevel = 0;  // forge level
  int32_t Money = 0;    // value when sold: half the shop price, raised by enhancement
  int32_t NdDc = 0;
  int32_t NdMc = 0;
  int32_t NdLevel = 0;
  int32_t SP = 0;  // skill whose level the item raises while worn; 0 = none
  int32_t JP = 0;  // score of the last scoring enhancement pass; 0 = plain item
  int32_t Ex = 0;  // weapon experience

  bool IsEmpty() const { return Name.empty(); }
  bool operator==(const ItemRecord&) const = default;
};

// Item kind codes the rules give meaning to.
inline constexpr int32_t kTypeWeapon = 20;

// A weapon's level: Ex / 2000, rounded toward zero.
inline int32_t WeaponLevel(const ItemRecord& item) { return item.Ex / 2000; }

}  // namespace realm
