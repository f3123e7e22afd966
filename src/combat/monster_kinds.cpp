/*
 * Finds a slot's kind by number in the game's tables.
 */
#include "combat/monster_kinds.h"

#include "core/game.h"

namespace realm {

const MonsterKind* KindOf(const Game& game, const MonsterSlot& slot) { return game.tables.Kind(slot.Kind); }

}  // namespace realm
