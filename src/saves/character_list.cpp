/*
 * Turns the save folder into the rows of `IdList` and leads from a row back to its file.
 * ListCharacters drives the work: SaveFiles collects the paths, each file is reduced to a
 * CharacterSummary, and CharacterListLine lays that out in columns. The paths go into
 * `game.character_files.lines` in the order of the list items, so one index serves both, and
 * deleting has to take the entry out of both. Listing has to run before an index can be looked up.
 */
#include "saves/character_list.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "core/control_names.h"
#include "core/game.h"
#include "core/shutdown.h"
#include "items/wrapped_database.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "saves/save_columns.h"
#include "saves/save_file.h"

namespace realm {

namespace {

namespace fs = std::filesystem;

constexpr int kNameBytes = 9;
constexpr int kLevelCharacters = 2;
// A saved date and time, "2000-01-01 00:00:00"; a character never saved has none, and blanks
// of that width keep the account mark in its column.
constexpr int kDateCharacters = 19;

// The dot is not part of the test, so "a.XJS" and "axjs" both pass. The length check keeps size()
// - 3 from wrapping on short names.
bool EndsWithXjs(const std::string& name) {
  if (name.size() < 3) return false;
  return platform::AsciiLowered(std::string_view(name).substr(name.size() - 3)) == "xjs";
}

}  // namespace

std::string CharacterListLine(const CharacterSummary& c) {
  std::string line = c.ID;
  // A name of 6 bytes gets 3 blanks; one of 9 bytes or more gets none and pushes the later columns
  // right. Without the clamp a negative count would become a huge size_t.
  line.append(static_cast<size_t>(std::max(0, kNameBytes - platform::GbkByteLength(c.ID))), ' ');
  line += " " + c.ZhiYe + " 等级：";
  const std::string level = std::to_string(c.Level);
  line += level;
  line.append(static_cast<size_t>(std::max(0, kLevelCharacters - platform::CharCount(level))), ' ');
  line += " " + c.Date;
  line.append(static_cast<size_t>(std::max(0, kDateCharacters - platform::CharCount(c.Date))), ' ');
  line += " " + c.Mark;
  return line;
}

platform::DbResult<CharacterSummary> ReadCharacterSummaryFrom(const platform::Database& db, const fs::path& file) {
  if (platform::DbStatus s = RequireSaveTables(db)) return *s;
  auto rows = db.Select(kSave1Table, {}, 1);
  if (!rows) return rows.error();
  if (rows->empty()) {
    return platform::DbError{platform::DbErrorKind::MissingColumn, file.string() + ": no Save1 row"};
  }
  platform::FieldGetter row(rows->front(), file.string() + " Save1");
  CharacterSummary c;
  c.File = file;
  c.ID = row.Text("ID");
  c.ZhiYe = row.Text("ZhiYe");
  c.Level = row.Int32("Level");
  c.Date = row.Text("Date");
  c.Mark = row.Text("M20");
  if (!row.ok()) return *row.error();
  return c;
}

platform::DbResult<CharacterSummary> ReadCharacterSummary(const fs::path& file) {
  // The callback can hand back only a status, so the summary leaves through this variable. The
  // dereference at the end relies on the callback having run whenever no error is reported.
  std::optional<platform::DbResult<CharacterSummary>> read;
  platform::DbStatus status = ReadWrappedDatabase(file, [&](const platform::Database& db) -> platform::DbStatus {
    read = ReadCharacterSummaryFrom(db, file);
    if (!*read) return read->error();
    return std::nullopt;
  });
  if (status) return *status;
  return std::move(*read);
}

std::vector<fs::path> SaveFiles(const Game& game) {
  std::vector<fs::path> files;
  const fs::path folder = SaveFolderPath(game);
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return files;
  // The error_code forms report trouble without throwing; a failure to advance ends the loop with
  // the paths found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (EndsWithXjs(name) && it->is_regular_file(ec)) files.push_back(it->path());
  }
  // Directory order is unspecified, so sorting is what keeps the rows in a steady order.
  std::sort(files.begin(), files.end());
  return files;
}

platform::DbResult<std::vector<CharacterSummary>> ReadCharacterSummaries(const Game& game) {
  std::vector<CharacterSummary> summaries;
  for (const fs::path& file : SaveFiles(game)) {
    auto summary = ReadCharacterSummary(file);
    if (!summary) return summary.error();
    summaries.push_back(std::move(*summary));
  }
  return summaries;
}

void ListCharacters(Game& game) {
  platform::Control* list = game.ui().Find(kCharacterList);
  if (list == nullptr) return;
  // Both lists are emptied before the reading, so a failure below leaves no old rows behind.
  list->ClearItems();
  game.character_files.lines.clear();
  auto summaries = ReadCharacterSummaries(game);
  if (!summaries) {
    game.log().Write("listing the saves failed: " + summaries.error().message);
    game.ui().MsgBox("无法识别的存档文件！请将它移出存档文件夹！");
    Shutdown(game);
    return;
  }
  for (const CharacterSummary& c : *summaries) {
    list->AddItem(CharacterListLine(c));
    game.character_files.lines.push_back(c.File);
  }
}

fs::path ListedCharacterFile(const Game& game, int index) {
  const auto& files = game.character_files.lines;
  // With 3 files the indexes 0 to 2 pass; -1 or 3 gives the empty path that DeleteListedCharacter
  // takes for no file.
  if (index < 0 || static_cast<size_t>(index) >= files.size()) return {};
  return files[static_cast<size_t>(index)];
}

bool DeleteListedCharacter(Game& game, int index, std::string& error) {
  const fs::path file = ListedCharacterFile(game, index);
  if (file.empty()) {
    error = "这一行没有对应的存档文件";
    return false;
  }
  std::error_code ec;
  // A file already gone is what deleting wanted; anything else keeps the line.
  if (!fs::remove(file, ec) && ec) {
    game.log().Write("deleting " + file.string() + " failed: " + ec.message());
    error = ec == std::errc::permission_denied || ec == std::errc::read_only_file_system ? "存档文件夹无法写入"
                                                                                         : "存档文件正被使用或无法访问";
    return false;
  }
  auto& files = game.character_files.lines;
  // The non-empty path above means the index was in range, so the iterator points at a real entry.
  files.erase(files.begin() + index);
  if (platform::Control* list = game.ui().Find(kCharacterList)) list->RemoveItem(index);
  return true;
}

}  // namespace realm
