#pragma once
// Weapon forging: what each forge level costs, the requirements text the smith
// shows, and what a successful attempt adds to the weapon.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/item_record.h"

namespace platform {
class Random;
}

namespace realm {

// The highest forge level; a weapon there cannot be forged again.
inline constexpr int32_t kMaxForgeLevel = 9;
// The material every attempt takes.
inline constexpr std::string_view kForgeOre = "铁矿石";

// One forge level's attempt: what it takes, its chance in 100, and its extra
// raises.
struct ForgeStep {
  int ores = 0;
  int32_t gold = 0;
  int chance = 0;              // success when r x 100 is below it
  bool random_extras = false;  // the independent extra draws of the higher levels
  bool raise_max = false;      // DcMax +1 and McMax +1 before the common raise
  bool raise_min = false;      // Dc +1 and Mc +1 before the common raise
};

// The attempt from `level` (0..8); nothing at level 9 or above. A negative
// level (a damaged record) forges like level 0.
std::optional<ForgeStep> ForgeStepFrom(int32_t level);

// The requirements text for an item: "请选择一件武器" for anything but a
// weapon; for a weapon its level, the ore and the fee as the smith words them,
// or at level 9 that it cannot be forged again.
std::string ForgeRequirementsText(const ItemRecord& item);

// The extra raises of the higher levels, each an independent draw in this
// order: Dc, Mc, DcMax, McMax (10 in 100 each), then zd below 3, MaBi below 5,
// XiHP below 3, Acc below 2 (5 in 100 each; the draw is made even when the
// value is already at its bound).
void ApplyForgeExtras(ItemRecord& weapon, platform::Random& random);

// The fixed raises of a successful attempt (after any extras): the level's own
// raises, then DcMax, McMax and the forge level each +1.
void ApplyForgeRaises(ItemRecord& weapon, const ForgeStep& step);

}  // namespace realm
