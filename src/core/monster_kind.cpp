#include "core/monster_kind.h"

#include <cmath>
#include <limits>

#include "platform/saturating.h"

namespace realm {

void SplitDropList(MonsterKind& kind) {
  DropList list = ParseDropList(kind.Items);
  kind.DropCount = list.DropCount;
  kind.DropNames = std::move(list.DropNames);
  kind.DropOdds = std::move(list.DropOdds);
}

int32_t ExpertHp(int32_t hp) {
  // Floor of half, also for the odd negative value a table might hold; clamped, never wraps.
  return platform::SaturatingAdd(hp, static_cast<int64_t>(std::floor(hp * 0.5)));
}

}  // namespace realm
