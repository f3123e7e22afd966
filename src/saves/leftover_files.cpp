/*
 * Clears away what interrupted writes left behind. RemoveLeftoverFiles hands each folder to
 * RemoveIn, which judges the regular files in it by name and, for hidden temporaries, by age.
 * Scratch copies go at any age.
 */
#include "saves/leftover_files.h"

#include <chrono>
#include <string>
#include <string_view>
#include <system_error>

#include "core/game.h"
#include "items/game_databases.h"
#include "platform/text.h"
#include "saves/save_file.h"

namespace realm {

namespace {

namespace fs = std::filesystem;

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ".<file>.XXXXXX": the temporary an atomic replacement writes before renaming it over <file>.
bool IsHiddenTemporary(std::string_view name) {
  constexpr size_t kRandomPart = 6;
  // The shortest form is a dot, one character, a dot and the random part, 9 characters in all. The
  // test also keeps the subtractions below from wrapping around.
  if (name.size() < 1 + 1 + 1 + kRandomPart || name.front() != '.') return false;
  if (name[name.size() - kRandomPart - 1] != '.') return false;
  for (char c : name.substr(name.size() - kRandomPart)) {
    if (!IsAlnum(c)) return false;
  }
  // Cuts the leading dot and the last 7 characters: ".a.xjs.Ab12Cd" has 13, so 5 are taken from
  // position 1, giving "a.xjs".
  const std::string_view target = name.substr(1, name.size() - kRandomPart - 2);
  const std::string lower = platform::AsciiLowered(target);
  return lower.ends_with(".xjs") || lower.ends_with(".dat") || lower.ends_with(".cfg");
}

bool IsOldEnough(const fs::directory_entry& entry) {
  std::error_code ec;
  const auto written = entry.last_write_time(ec);
  // A file whose time cannot be read counts as recent and is kept.
  if (ec) return false;
  return fs::file_time_type::clock::now() - written > std::chrono::seconds(kLeftoverMinAgeSeconds);
}

void RemoveIn(const fs::path& folder, std::vector<fs::path>& removed) {
  std::error_code ec;
  if (folder.empty() || !fs::is_directory(folder, ec)) return;
  // Collected first and deleted after the walk, since it is unspecified whether a directory
  // iterator notices entries removed meanwhile.
  std::vector<fs::path> doomed;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const std::string name = it->path().filename().string();
    const bool old = IsHiddenTemporary(name) && IsOldEnough(*it);
    if (IsLeftoverFileName(name, old)) doomed.push_back(it->path());
  }
  for (const fs::path& p : doomed) {
    std::error_code remove_ec;
    // fs::remove is true only when it deleted something, so files that resisted are not reported.
    if (fs::remove(p, remove_ec)) removed.push_back(p);
  }
}

}  // namespace

bool IsLeftoverFileName(const std::string& name, bool hidden_is_old) {
  if (IsHiddenTemporary(name)) return hidden_is_old;
  const std::string lower = platform::AsciiLowered(name);
  // The empty entry matches the scratch copy itself, the others its journals: "a.xjs.saving" and
  // "a.xjs.saving-wal" both go.
  for (std::string_view journal : {"", "-journal", "-wal", "-shm"}) {
    for (std::string_view scratch : {".xjs.reading", ".xjs.saving", ".xjs.creating"}) {
      if (lower.ends_with(std::string(scratch) + std::string(journal))) return true;
    }
  }
  return false;
}

std::vector<fs::path> RemoveLeftoverFiles(const Game& game) {
  std::vector<fs::path> removed;
  RemoveIn(SaveFolderPath(game), removed);
  // Databases may share a folder; a second pass no longer finds what the first removed, so no path
  // is listed twice.
  for (std::string_view database : {kMonsterDbPath, kItemDbPath, kSaveTemplatePath}) {
    const fs::path file = game.Path(database);
    if (!file.empty()) RemoveIn(file.parent_path(), removed);
  }
  RemoveIn(game.sys.program_folder, removed);
  return removed;
}

}  // namespace realm
