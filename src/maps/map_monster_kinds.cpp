#include "maps/map_monster_kinds.h"

#include "core/game.h"

namespace realm {

MapMonsterKind MapMonsterKindAt(const Game& game, int k) {
  (void)game;
  MapMonsterKind kind;
  kind.Kind = k;
  return kind;
}

MapMonsterKinds::MapMonsterKinds(const Game& game) { (void)game; }

const MapMonsterKind* MapMonsterKinds::Find(std::string_view name) const {
  const auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : &it->second;
}

}  // namespace realm
