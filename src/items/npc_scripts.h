#pragma once
// The table `NPC` of the NPC database: one script per NPC code and map.
#include <optional>
#include <string>
#include <string_view>

#include "platform/db.h"

namespace realm {

struct Game;

inline constexpr std::string_view kNpcTable = "NPC";

// One row of `NPC`.
struct NpcScriptRow {
  std::string NpcCode;  // the NPC entry's code, "N" included
  std::string map;      // the name of the sub-map the NPC stands on
  std::string Inf;      // the script, lines joined with CR LF
  bool operator==(const NpcScriptRow&) const = default;
};

// The script of the first `NPC` row whose `NpcCode` and `map` equal the given texts, in upper
// case (ASCII letters; other characters unchanged). Nothing when no row matches. Errors: the
// NPC database missing, not a database, or lacking the table or a column.
platform::DbResult<std::optional<std::string>> LookupNpcScript(Game& game, std::string_view code, std::string_view map);

// ASCII letters to upper case; every other byte unchanged, so UTF-8 texts stay intact.
std::string ScriptUpperCase(std::string_view text);

}  // namespace realm
