#pragma once
// The monster tables `Mon1`..`Mon3` and loading the kinds of the current difficulty.
#include <string>
#include <string_view>
#include <vector>

#include "core/monster_kind.h"
#include "platform/db.h"

namespace realm {

struct Game;

// "Mon" followed by the difficulty's digit.
std::string MonsterTableName(int difficulty);

// Fills a kind from a monster-table row: every column copied, `Hp` raised when `expert`,
// the drop list split. Missing or unreadable columns are reported by the getter.
MonsterKind MonsterKindFromRow(platform::FieldGetter& row, bool expert);

// Every row of `table` in stored order; kind k (1-based) at index k - 1.
platform::DbResult<std::vector<MonsterKind>> ReadMonsterKinds(const platform::Database& db, std::string_view table,
                                                              bool expert);

// Rebuilds `game.tables.MonsterKinds` from the monster database for `game.world.Difficulty`
// and `ExpertMode` (unwrapping the file before and wrapping it after). On an error the kinds
// are left empty and the error names the file and what is missing.
platform::DbStatus LoadMonsterKinds(Game& game);

}  // namespace realm
