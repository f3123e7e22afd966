#pragma once
// The fixed lists of the game-master panel and the lines its choices stand for.
#include <optional>
#include <span>
#include <string_view>

namespace realm {

// Item names offered by `Citem`, in the designer's order; every one is a row of table `Item`.
std::span<const std::string_view> CheatItemNames();
// Monster kind names offered by `MobList`, in the designer's order; every one is a kind.
std::span<const std::string_view> CheatMonsterNames();
// The nine stat names offered by `Cchange` ("攻击上限" works only when typed).
std::span<const std::string_view> CheatStatNames();
// The fourteen place names offered by `Cmap`, in their order.
std::span<const std::string_view> CheatPlaceNames();

// The "#change ... = " prefix of a stat name (the nine listed and "攻击上限"); nothing for
// any other text.
std::optional<std::string_view> CheatStatPrefix(std::string_view stat);
// The "#move NNSS X Y" line of a place name; nothing for any other text.
std::optional<std::string_view> CheatPlaceLine(std::string_view place);

}  // namespace realm
