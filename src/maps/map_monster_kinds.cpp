/*
 * Copies hit points and tint out of the game's monster table into small values, either for one row
 * by its number or for the whole table keyed by name.
 */
#include "maps/map_monster_kinds.h"

#include "core/game.h"
#include "core/monster_kind.h"

namespace realm {

namespace {
MapMonsterKind FromRow(const MonsterKind& row, int k) {
  MapMonsterKind kind;
  kind.Kind = k;
  kind.Hp = row.Hp;
  kind.R = row.R;
  kind.G = row.G;
  kind.B = row.B;
  kind.A = row.A;
  return kind;
}
}  // namespace

MapMonsterKind MapMonsterKindAt(const Game& game, int k) {
  const MonsterKind* row = game.tables.Kind(k);
  return row != nullptr ? FromRow(*row, k) : MapMonsterKind{};
}

MapMonsterKinds::MapMonsterKinds(const Game& game) {
  const auto& rows = game.tables.MonsterKinds;
  // Emplace leaves an existing key alone, so a repeated name keeps its earliest row; index 0 is
  // stored as kind 1.
  for (size_t i = 0; i < rows.size(); ++i) by_name_.emplace(rows[i].MonName, FromRow(rows[i], static_cast<int>(i) + 1));
}

const MapMonsterKind* MapMonsterKinds::Find(std::string_view name) const {
  const auto it = by_name_.find(std::string(name));
  return it == by_name_.end() ? nullptr : &it->second;
}

}  // namespace realm
