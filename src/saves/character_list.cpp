#include "saves/character_list.h"

#include <algorithm>
#include <system_error>

#include "core/game.h"
#include "core/shutdown.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "saves/save_columns.h"
#include "saves/save_file.h"
#include "saves/save_reading.h"

namespace realm {

namespace {

namespace fs = std::filesystem;

constexpr int kNameBytes = 9;
constexpr int kLevelCharacters = 2;

bool EndsWithXjs(const std::string& name) {
  if (name.size() < 3) return false;
  std::string tail = name.substr(name.size() - 3);
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == "xjs";
}

}  // namespace

std::string CharacterListLine(const CharacterSummary& c) {
  std::string line = c.ID;
  line.append(static_cast<size_t>(std::max(0, kNameBytes - platform::GbkByteLength(c.ID))), ' ');
  line += " " + c.ZhiYe + " 等级：";
  const std::string level = std::to_string(c.Level);
  line += level;
  line.append(static_cast<size_t>(std::max(0, kLevelCharacters - platform::CharCount(level))), ' ');
  line += " " + c.Date + " " + c.Mark;
  return line;
}

platform::DbResult<CharacterSummary> ReadCharacterSummary(const fs::path& file) {
  CharacterSummary c;
  platform::DbStatus status = ReadSaveCopy(file, [&](const platform::Database& db) -> platform::DbStatus {
    auto rows = db.Select(kSave1Table, {}, 1);
    if (!rows) return rows.error();
    if (rows->empty()) {
      return platform::DbError{platform::DbErrorKind::MissingColumn, file.string() + ": no Save1 row"};
    }
    platform::FieldGetter row(rows->front(), file.string() + " Save1");
    c.ID = row.Text("ID");
    c.ZhiYe = row.Text("ZhiYe");
    c.Level = row.Int32("Level");
    c.Date = row.Text("Date");
    c.Mark = row.Text("M20");
    if (!row.ok()) return *row.error();
    return std::nullopt;
  });
  if (status) return *status;
  return c;
}

std::vector<fs::path> SaveFiles(const Game& game) {
  std::vector<fs::path> files;
  const fs::path folder = SaveFolderPath(game);
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return files;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (EndsWithXjs(name) && it->is_regular_file(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

platform::DbResult<std::vector<std::string>> ReadCharacterLines(const Game& game) {
  std::vector<std::string> lines;
  for (const fs::path& file : SaveFiles(game)) {
    auto summary = ReadCharacterSummary(file);
    if (!summary) return summary.error();
    lines.push_back(CharacterListLine(*summary));
  }
  return lines;
}

void ListCharacters(Game& game) {
  if (!game.sys.ui) return;
  platform::Control* list = game.ui().Find("IdList");
  if (list == nullptr) return;
  list->ClearItems();
  auto lines = ReadCharacterLines(game);
  if (!lines) {
    game.ui().MsgBox("无法识别的存档文件！请将它移出存档文件夹！");
    Shutdown(game);
  }
  for (std::string& line : *lines) list->AddItem(std::move(line));
}

}  // namespace realm
