/*
 * Fetches an NPC's script by code and map and returns it in upper case. Each lookup queries the
 * database anew; nothing is kept between calls.
 */
#include "items/npc_scripts.h"

#include "core/game.h"
#include "items/game_databases.h"

namespace realm {

std::string ScriptUpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

platform::DbResult<std::optional<std::string>> LookupNpcScript(Game& game, std::string_view code,
                                                               std::string_view map) {
  const std::filesystem::path file = game.Path(kNpcDbPath);
  auto rows = platform::SelectRows(file, kNpcTable, {{"NpcCode", std::string(code)}, {"map", std::string(map)}}, 1);
  if (!rows) return rows.error();
  // No matching row is a success holding an empty optional, distinct from an error.
  if (rows->empty()) return std::optional<std::string>();
  platform::FieldGetter getter(rows->front(), file.string() + " " + std::string(kNpcTable));
  std::string script = getter.Text("Inf");
  if (!getter.ok()) return *getter.error();
  return std::optional<std::string>(ScriptUpperCase(script));
}

}  // namespace realm
