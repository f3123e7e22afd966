/*
 * Holds the numbers of weapon forging and applies them to an item record. ForgeStepFrom and
 * ForgeRequirementsText both turn a forge level into a table index through StepIndex, after ruling
 * out level 9 and above. For a successful attempt ApplyForgeExtras comes first, when the step asks
 * for it, and ApplyForgeRaises last; the latter also raises the level, so the step has to be
 * looked up before it.
 */
#include "items/forge_rules.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/random.h"

namespace realm {

namespace {

// The charges of each level. The fee and ore the smith quotes (below) run ahead of these from
// level 3 on; what is charged is this table.
constexpr std::array<ForgeStep, kMaxForgeLevel> kSteps{{
    {1, 500, 100, false, false, false},
    {1, 800, 80, false, false, false},
    {1, 1000, 60, false, false, false},
    {1, 1200, 50, true, false, false},
    {1, 1500, 40, true, false, false},
    {2, 1800, 30, true, false, false},
    {2, 2000, 20, true, true, false},
    {2, 2500, 10, true, false, true},
    {3, 3000, 5, true, false, true},
}};

struct Quote {
  const char* ore;
  const char* fee;
};

// The wording shown to the player, indexed like kSteps. At levels 3 to 7 it asks for more than is
// charged: level 4 quotes 2 ore and 1800, while kSteps takes 1 ore and 1500.
constexpr std::array<Quote, kMaxForgeLevel> kQuotes{{
    {"铁矿石1块", "锻造费用：500"},
    {"铁矿石1块", "锻造费用：800"},
    {"铁矿石1块", "锻造费用：1000"},
    {"铁矿石1块", "锻造费用：1500"},
    {"铁矿石2块", "锻造费用：1800"},
    {"铁矿石2块", "锻造费用：2000"},
    {"铁矿石2块", "锻造费用：2500"},
    {"铁矿石2块", "锻造费用：2800"},
    {"铁矿石3块", "锻造费用：3000"},
}};

constexpr const char* kLineBreak = "\r\n";

size_t StepIndex(int32_t level) { return static_cast<size_t>(std::max(level, 0)); }

// One extra: a fresh 5-or-10-in-100 draw, and the raise only when the value is below its bound.
void Extra(platform::Random& random, int k, int32_t& field, int32_t bound) {
  const bool hit = random.Chance(k, 100);
  if (hit && field < bound) ++field;
}

}  // namespace

std::optional<ForgeStep> ForgeStepFrom(int32_t level) {
  if (level >= kMaxForgeLevel) return std::nullopt;
  return kSteps[StepIndex(level)];
}

std::string ForgeRequirementsText(const ItemRecord& item) {
  if (item.Type != kTypeWeapon) return "请选择一件武器";
  std::string text = "武器当前等级：" + std::to_string(item.dzlevel) + kLineBreak;
  if (item.dzlevel >= kMaxForgeLevel) return text + "这件武器不能再锻造了";
  const Quote& q = kQuotes[StepIndex(item.dzlevel)];
  text += kLineBreak;
  text += std::string("锻造材料：") + kLineBreak + q.ore + kLineBreak + kLineBreak + q.fee;
  return text;
}

void ApplyForgeExtras(ItemRecord& weapon, platform::Random& random) {
  // With this bound `field < bound` still stops the increment at INT32_MAX, so it cannot overflow.
  constexpr int32_t kNoBound = INT32_MAX;
  Extra(random, 10, weapon.Dc, kNoBound);
  Extra(random, 10, weapon.Mc, kNoBound);
  Extra(random, 10, weapon.DcMax, kNoBound);
  Extra(random, 10, weapon.McMax, kNoBound);
  Extra(random, 5, weapon.zd, 3);
  Extra(random, 5, weapon.MaBi, 5);
  Extra(random, 5, weapon.XiHP, 3);
  Extra(random, 5, weapon.Acc, 2);
}

void ApplyForgeRaises(ItemRecord& weapon, const ForgeStep& step) {
  // Adds to the common raise below: the attempt from level 6 gives DcMax and McMax +2 each.
  if (step.raise_max) {
    ++weapon.DcMax;
    ++weapon.McMax;
  }
  if (step.raise_min) {
    ++weapon.Dc;
    ++weapon.Mc;
  }
  ++weapon.DcMax;
  ++weapon.McMax;
  ++weapon.dzlevel;
}

}  // namespace realm
