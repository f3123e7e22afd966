// Feeds arbitrary bytes to the save reader as a save file's content (wrapped or not, with both
// tables), the way continuing and the character list read it in memory, and writes a character
// read from it back into the same in-memory database, the way saving does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "items/value_limits.h"
#include "items/wrapped_database.h"
#include "saves/character_list.h"
#include "saves/load_game.h"
#include "saves/save_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // Only inputs that carry the database title can open; the rest fail at once.
  constexpr std::string_view kTitle{"SQLite format 3\0", 16};
  const std::string_view plain = realm::IsWrapped(bytes) ? bytes.substr(realm::kWrapHeaderSize) : bytes;
  if (plain.substr(0, kTitle.size()) != kTitle) return 0;

  auto db = realm::OpenDatabaseBytes(bytes, "fuzz.xjs", false);
  if (!db) return 0;
  auto summary = realm::ReadCharacterSummaryFrom(*db, "fuzz.xjs");
  const std::string name = summary ? summary->ID : std::string("张三");
  auto read = realm::ReadSaveDatabase(*db, name);
  if (!read) return 0;
  const realm::SavedCharacter& c = *read;
  if (c.Facing < 0 || c.Facing > 7) __builtin_trap();
  if (c.hero.Level < 0 || c.hero.Level > realm::kMaxLevel) __builtin_trap();
  if (c.hero.HP > realm::kMaxOutsideValue || c.hero.Money < -realm::kMaxOutsideValue) __builtin_trap();
  for (const realm::ItemRecord& item : c.hero.Items) {
    if (!item.IsEmpty() && (item.Money < -1 || item.Weight < 0 || item.DfMax > realm::kMaxOutsideValue)) {
      __builtin_trap();
    }
  }
  // Writing back what was read works on any database that read, or reports why it cannot.
  if (!realm::WriteSaveDatabase(*db, c, realm::SaveScope::Everything, {2024, 1, 2, 3, 4, 5})) {
    auto again = realm::ReadSaveDatabase(*db, name);
    if (!again) __builtin_trap();
    if (again->hero.Level != c.hero.Level || again->hero.Money != c.hero.Money) __builtin_trap();
  }
  auto out = realm::WrappedDatabaseBytes(*db);
  if (out && !realm::IsWrapped(*out)) __builtin_trap();
  return 0;
}
