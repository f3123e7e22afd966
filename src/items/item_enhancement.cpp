/*
 * Improves an item at random, driven by tables. Each item type has a list of chances, and
 * EnhanceItem runs that list and then the common one through DrawChances, which draws, checks the
 * gate, changes the field and adds up the score. The total score then raises the item's price. The
 * order of rows is the order of random draws, so moving, adding or removing a row changes what a
 * given random sequence produces.
 */
#include "items/item_enhancement.h"

#include <limits>
#include <span>

#include "core/game.h"
#include "platform/random.h"
#include "platform/saturating.h"

namespace realm {
namespace {

// What a successful chance does to its field.
enum class Raise {
  One,         // +1
  OneToThree,  // + a whole number 1..3 (one more draw)
  OneToFive,   // + a whole number 1..5 (one more draw)
  SkillBonus,  // = a skill number 1..15 other than 5 and 6 (draws until it is neither)
  LowerOne,    // -1
};

// The condition on the item that must hold besides the draw.
enum class Gate { Always, AtMostOne, IsZero, BelowSix, BelowTwo, AboveOne };

// A chance of k in n to change `field`. The gate tests the same field, before the change. For
// example {3, 10, Nb, One, 1, AtMostOne} adds 1 to Nb three times in ten while Nb is 0 or 1, so
// this row cannot lift it above 2.
struct EnhanceChance {
  int k;
  int n;
  int32_t ItemRecord::*field;
  Raise raise;
  int score;
  Gate gate = Gate::Always;
};

using R = ItemRecord;

constexpr EnhanceChance kHelmet[] = {
    {1, 10, &R::Df, Raise::One, 2},    {3, 10, &R::DfMax, Raise::One, 1}, {1, 10, &R::Mf, Raise::One, 2},
    {3, 10, &R::MfMax, Raise::One, 1}, {1, 10, &R::Acc, Raise::One, 2},   {1, 10, &R::DcMax, Raise::One, 1},
    {1, 10, &R::McMax, Raise::One, 1},
};
// Nb is gated here, so repeated passes on one item stop raising it at 2, while the other fields
// can grow with each pass.
constexpr EnhanceChance kNecklace[] = {
    {1, 10, &R::Acc, Raise::One, 1},   {1, 10, &R::Nb, Raise::One, 1, Gate::AtMostOne},
    {3, 10, &R::DfMax, Raise::One, 1}, {3, 10, &R::MfMax, Raise::One, 1},
    {3, 10, &R::DcMax, Raise::One, 1}, {3, 10, &R::McMax, Raise::One, 1},
    {1, 10, &R::XiHP, Raise::One, 3},
};
// Clothes; shields use the same list.
constexpr EnhanceChance kClothes[] = {
    {1, 10, &R::Nb, Raise::One, 2, Gate::IsZero},
    {1, 10, &R::Df, Raise::One, 2},
    {3, 10, &R::DfMax, Raise::One, 1},
    {1, 10, &R::Mf, Raise::One, 2},
    {3, 10, &R::MfMax, Raise::One, 1},
    {2, 10, &R::DcMax, Raise::One, 1},
    {2, 10, &R::McMax, Raise::One, 1},
};
// No row is gated, so one pass can win all nine and score 14.
constexpr EnhanceChance kBracelet[] = {
    {1, 10, &R::Acc, Raise::One, 2},   {1, 10, &R::Df, Raise::One, 2},    {3, 10, &R::DfMax, Raise::One, 1},
    {1, 10, &R::Mf, Raise::One, 2},    {3, 10, &R::MfMax, Raise::One, 1}, {1, 10, &R::Dc, Raise::One, 2},
    {3, 10, &R::DcMax, Raise::One, 1}, {1, 10, &R::Mc, Raise::One, 2},    {3, 10, &R::McMax, Raise::One, 1},
};
// The gate on MaBi looks at the value before the raise: 5 still passes and may gain 3, so 8 is the
// most this row can reach.
constexpr EnhanceChance kRing[] = {
    {1, 10, &R::Dc, Raise::One, 2},       {3, 10, &R::DcMax, Raise::One, 1},
    {1, 10, &R::Mc, Raise::One, 2},       {3, 10, &R::McMax, Raise::One, 1},
    {1, 10, &R::Acc, Raise::One, 2},      {1, 15, &R::MaBi, Raise::OneToThree, 3, Gate::BelowSix},
    {1, 10, &R::zd, Raise::OneToFive, 3},
};
constexpr EnhanceChance kBoots[] = {
    {3, 10, &R::Nb, Raise::One, 1, Gate::AtMostOne},
    {1, 10, &R::DfMax, Raise::One, 1},
    {3, 10, &R::MfMax, Raise::One, 1},
    {1, 10, &R::McMax, Raise::One, 1},
};
// DcSpeed stops at 2, the highest value the tooltip has a text for. SP is drawn only while it is
// 0, so a weapon that already has a skill bonus keeps it.
constexpr EnhanceChance kWeapon[] = {
    {1, 10, &R::Dc, Raise::One, 2},
    {3, 10, &R::DcMax, Raise::One, 1},
    {1, 10, &R::Mc, Raise::One, 2},
    {3, 10, &R::McMax, Raise::One, 1},
    {1, 10, &R::Acc, Raise::One, 2},
    {1, 10, &R::XiHP, Raise::One, 3},
    {1, 10, &R::Luck, Raise::One, 3},
    {1, 15, &R::MaBi, Raise::OneToThree, 3, Gate::BelowSix},
    {1, 50, &R::DcSpeed, Raise::One, 4, Gate::BelowTwo},
    {1, 40, &R::SP, Raise::SkillBonus, 5, Gate::IsZero},
};
// Every type, after its own list: lighter and easier to wear.
constexpr EnhanceChance kEveryType[] = {
    {1, 10, &R::Weight, Raise::LowerOne, 2, Gate::AboveOne},
    {1, 12, &R::NdLevel, Raise::LowerOne, 2, Gate::AboveOne},
    {1, 12, &R::NdDc, Raise::LowerOne, 2, Gate::AboveOne},
    {1, 12, &R::NdMc, Raise::LowerOne, 2, Gate::AboveOne},
};

// A type without a list gets an empty span and so only the common lightening chances. The spans
// point at constant tables that live as long as the program.
std::span<const EnhanceChance> ChancesOfType(int32_t type) {
  switch (type) {
    case 10: return kHelmet;
    case 11: return kNecklace;
    case 12: return kClothes;
    case 13: return kBracelet;
    case 14: return kRing;
    case 15: return kBoots;
    case 20: return kWeapon;
    case 21: return kClothes;
    default: return {};
  }
}

bool GateHolds(Gate gate, int32_t value) {
  switch (gate) {
    case Gate::Always: return true;
    case Gate::AtMostOne: return value <= 1;
    case Gate::IsZero: return value == 0;
    case Gate::BelowSix: return value < 6;
    case Gate::BelowTwo: return value < 2;
    case Gate::AboveOne: return value > 1;
  }
  // Reached only by a value that is none of the enumerators.
  return false;
}

// The skill bonus never names skills 5 and 6; a generator that kept giving them would be
// broken, so the search gives up after many draws rather than hang.
int32_t DrawSkillBonus(platform::Random& random) {
  // Drawing again, instead of shifting 5 and 6 to a neighbour, keeps the 13 remaining skills
  // equally likely. The number of draws used therefore varies.
  constexpr int kMaxDraws = 1000;
  for (int i = 0; i < kMaxDraws; ++i) {
    int skill = random.Roll(1, 15);
    if (skill != 5 && skill != 6) return skill;
  }
  return 1;
}

// `field` refers into the item itself, so the assignments change it directly. The LowerOne rows
// are all gated by AboveOne, so they never bring a value below 1.
void Apply(platform::Random& random, const EnhanceChance& c, ItemRecord& item) {
  int32_t& field = item.*c.field;
  switch (c.raise) {
    case Raise::One: field = platform::SaturatingAdd(field, 1); break;
    case Raise::OneToThree: field = platform::SaturatingAdd(field, random.Roll(1, 3)); break;
    case Raise::OneToFive: field = platform::SaturatingAdd(field, random.Roll(1, 5)); break;
    case Raise::SkillBonus: field = DrawSkillBonus(random); break;
    case Raise::LowerOne: field = platform::SaturatingAdd(field, -1); break;
  }
}

int DrawChances(platform::Random& random, std::span<const EnhanceChance> chances, ItemRecord& item) {
  int score = 0;
  for (const EnhanceChance& c : chances) {
    const bool drawn = random.Chance(c.k, c.n);
    if (drawn && GateHolds(c.gate, item.*c.field)) {
      Apply(random, c, item);
      // The score belongs to the row, not to the amount gained: MaBi +1 and MaBi +3 both count 3.
      score += c.score;
    }
  }
  return score;
}

}  // namespace

void EnhanceItem(Game& game, ItemRecord& item) {
  platform::Random& random = game.random();
  int score = DrawChances(random, ChancesOfType(item.Type), item);
  score += DrawChances(random, kEveryType, item);
  if (score > 0) {
    // Money 100 with score 4 adds 4 x 33 and becomes 232. The division comes first, so a price
    // under 3 gains nothing, and the 64-bit product cannot overflow before the saturating add.
    item.Money = platform::SaturatingAdd(item.Money, int64_t{score} * (item.Money / 3));
    // Replaced, not summed: after several passes JP holds the score of the last one that scored,
    // while Money has grown with each of them.
    item.JP = score;
  }
}

}  // namespace realm
