// Reading the game databases for the check, through the game's table readers.
#include "check_data.h"

#include "items/wrapped_database.h"
#include "items/game_databases.h"
#include "items/item_table.h"
#include "items/monster_table.h"
#include "items/npc_scripts.h"
#include "platform/db.h"
#include "platform/paths.h"
#include "saves/save_columns.h"

namespace worldgen {
namespace fs = std::filesystem;
namespace {

// Row 0 in a report means the whole file. When the table cannot be read the item list stays empty
// and the file is not counted.
void ReadItems(const fs::path& root, GameData& out, ProblemList& problems, int& files) {
  const std::string& file = out.item_file;
  const fs::path path = platform::ResolveGamePath(root, realm::kItemDbPath);
  auto rows = platform::SelectRows(path, realm::kItemTable);
  if (!rows) {
    problems.Add(file, 0, rows.error().message);
    return;
  }
  ++files;
  int n = 0;
  for (const platform::DbRow& row : *rows) {
    ++n;
    platform::FieldGetter getter(row, "table Item");
    const realm::ItemRecord item = realm::ItemFromRow(getter);
    // The getter is asked once, after all fields of the row were read. A faulty row is reported
    // but still added, so row numbers and later checks cover it.
    if (!getter.ok()) problems.Add(file, n, "table Item, row " + std::to_string(n) + ": " + getter.error()->message);
    out.items.push_back({item.Name, item.Type, item.Pic1, item.Pic2, n});
  }
}

void ReadMonsters(const fs::path& root, GameData& out, ProblemList& problems, int& files) {
  const std::string& file = out.monster_file;
  std::string bytes;
  if (!platform::ReadWholeFile(platform::ResolveGamePath(root, realm::kMonsterDbPath), bytes)) {
    problems.Add(file, 0, "missing (the monster database)");
    return;
  }
  // Counted as soon as the bytes are read, so a file that then fails to open as a database is
  // included.
  ++files;
  auto db = realm::OpenDatabaseBytes(bytes, file, true);
  if (!db) {
    problems.Add(file, 0, "cannot be opened as a database: " + db.error().message);
    return;
  }
  // A returned value here is the complaint, not a success; reading goes on after it.
  if (auto foreign = db->RequireOnlyTables({"Mon1", "Mon2", "Mon3"})) problems.Add(file, 0, foreign->message);
  for (int d = 1; d <= 3; ++d) {
    auto kinds = realm::ReadMonsterKinds(*db, realm::MonsterTableName(d), false);
    if (!kinds) {
      problems.Add(file, 0, kinds.error().message);
      // One unreadable table leaves its own list empty and does not stop the others. Table d fills
      // slot d - 1.
      continue;
    }
    int n = 0;
    // The braces fill MonsterInfo by position, so their order must follow its fields; swapping two
    // of the int fields would still compile. Rows count from 1.
    for (const realm::MonsterKind& k : *kinds)
      out.monsters[static_cast<size_t>(d - 1)].push_back(
          {k.MonName, k.Wav, k.Items, k.Pic, k.Type, k.ActType, k.DcSpeed, k.StepSpeed, k.Event, ++n});
  }
}

void ReadNpcs(const fs::path& root, GameData& out, ProblemList& problems, int& files) {
  const std::string& file = out.npc_file;
  auto rows = platform::SelectRows(platform::ResolveGamePath(root, realm::kNpcDbPath), realm::kNpcTable);
  if (!rows) {
    problems.Add(file, 0, rows.error().message);
    return;
  }
  ++files;
  int n = 0;
  for (const platform::DbRow& row : *rows) {
    ++n;
    platform::FieldGetter getter(row, "table NPC");
    // All three fields are read here, before ok() is asked; braces guarantee left-to-right
    // evaluation, matching the order of NpcInfo.
    NpcInfo info{getter.Text("NpcCode"), getter.Text("map"), getter.Text("Inf"), n};
    if (!getter.ok()) problems.Add(file, n, "table NPC, row " + std::to_string(n) + ": " + getter.error()->message);
    out.npcs.push_back(std::move(info));
  }
}

// Only looks at the template and reports; nothing of it ends up in GameData.
void CheckTemplate(const fs::path& root, ProblemList& problems, int& files) {
  const std::string file = ShownPath(root, realm::kSaveTemplatePath);
  std::string bytes;
  if (!platform::ReadWholeFile(platform::ResolveGamePath(root, realm::kSaveTemplatePath), bytes)) {
    problems.Add(file, 0, "missing (the template of new characters)");
    return;
  }
  ++files;
  auto db = realm::OpenDatabaseBytes(bytes, file, true);
  if (!db) {
    problems.Add(file, 0, "cannot be opened as a database: " + db.error().message);
    return;
  }
  for (const char* table : {"Save1", "Save2"}) {
    auto has = db->HasTable(table);
    // A failed query and an absent table lead to the same report.
    if (!has || !*has) problems.Add(file, 0, std::string("has no table ") + table);
  }
  if (auto foreign = realm::RequireSaveTables(*db)) problems.Add(file, 0, foreign->message);
}

}  // namespace

// A path that does not resolve is shown as it was given. Otherwise the root is cut off by text
// alone: "data/date/x.dat" under "data" becomes "date/x.dat".
std::string ShownPath(const fs::path& root, std::string_view game_path) {
  const fs::path p = platform::ResolveGamePath(root, game_path);
  if (p.empty()) return std::string(game_path);
  return p.lexically_relative(root).generic_string();
}

GameData ReadGameData(const fs::path& root, ProblemList& problems, int& files) {
  GameData out;
  // The names are set first because the readers report under them. Each reader works on its own,
  // so one bad database does not hide problems in the next. `files` is only added to, so the
  // caller sets its start value.
  out.item_file = ShownPath(root, realm::kItemDbPath);
  out.monster_file = ShownPath(root, realm::kMonsterDbPath);
  out.npc_file = ShownPath(root, realm::kNpcDbPath);
  ReadItems(root, out, problems, files);
  ReadMonsters(root, out, problems, files);
  ReadNpcs(root, out, problems, files);
  CheckTemplate(root, problems, files);
  return out;
}

}  // namespace worldgen
