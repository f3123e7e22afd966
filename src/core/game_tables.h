#pragma once
// Data read from the game databases for the running game.
#include <memory>
#include <string>
#include <vector>

#include "core/monster_kind.h"

namespace realm {

struct GameTables {
  // The monster kinds of the running game's difficulty; kind k (1-based) at index k - 1.
  // Rebuilt at every game start.
  std::vector<MonsterKind> MonsterKinds;
  // Why the last item creation gave nothing because of its database (empty when it worked),
  // for a caller that reports it.
  std::string LastItemError;
  // The last item failure shown to the player, so a run of the same failure shows once.
  std::string LastShownItemFailure;
  // The `Item` rows by name, read on the first lookup (see LookupItem).
  std::shared_ptr<struct ItemNameIndex> ItemNames;

  // Kind number k (1..count), or null when out of range.
  const MonsterKind* Kind(int k) const {
    return k >= 1 && k <= static_cast<int>(MonsterKinds.size()) ? &MonsterKinds[static_cast<size_t>(k - 1)] : nullptr;
  }
};

}  // namespace realm
