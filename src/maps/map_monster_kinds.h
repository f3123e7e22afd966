#pragma once
// The running game's monster kinds as map loading and sub-map entry need them.
#include <string>
#include <string_view>
#include <unordered_map>

namespace realm {

struct Game;

struct MapMonsterKind {
  int Kind = 0;                    // row number in the monster table, 1-based
  int Hp = 0;                      // full hit points as loaded (already raised for an expert character)
  int R = 0, G = 0, B = 0, A = 0;  // tint
};

// Kind `k` (1..count); all zero when there is no such kind.
MapMonsterKind MapMonsterKindAt(const Game& game, int k);

// The kinds by name; the first row of a name wins.
class MapMonsterKinds {
 public:
  explicit MapMonsterKinds(const Game& game);
  // The kind named `name` exactly; nullptr when none.
  const MapMonsterKind* Find(std::string_view name) const;

 private:
  std::unordered_map<std::string, MapMonsterKind> by_name_;
};

}  // namespace realm
