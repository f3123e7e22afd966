/*
 * Finds the flag behind an option box through one table of member pointers, so kFlags must stay in
 * OptionBox order: MagicLock is entry 5, matching MgcLock.
 */
#include "core/options.h"

#include <cstddef>

namespace realm {
namespace {
constexpr bool Options::*kFlags[kOptionBoxCount] = {
    &Options::SoundOn,           &Options::ShowAllMonsterHp, &Options::ShowAllItemNames, &Options::AutoPickUp,
    &Options::ShowDamageNumbers, &Options::MagicLock,        &Options::ShowMinimap,      &Options::ShowHeroName,
};
}  // namespace

bool& OptionFlag(Options& o, OptionBox box) { return o.*kFlags[static_cast<size_t>(box)]; }

bool OptionFlag(const Options& o, OptionBox box) { return o.*kFlags[static_cast<size_t>(box)]; }

}  // namespace realm
