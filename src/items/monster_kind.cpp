#include "items/monster_kind.h"

#include <cmath>
#include <limits>

namespace realm {

void SplitDropList(MonsterKind& kind) {
  DropList list = ParseDropList(kind.Items);
  kind.DropCount = list.DropCount;
  kind.DropNames = std::move(list.DropNames);
  kind.DropOdds = std::move(list.DropOdds);
}

int32_t ExpertHp(int32_t hp) {
  // Floor of half, also for the odd negative value a table might hold; clamped, never wraps.
  int64_t raised = int64_t{hp} + static_cast<int64_t>(std::floor(hp * 0.5));
  if (raised > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (raised < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(raised);
}

}  // namespace realm
