// Starts from a valid save (the template with a character's row and its 120 item rows) and lets
// the input change it the way a hand-edited or hostile file would: values of any kind in any
// column (huge numbers, reals, invalid text, oversized text and blobs), missing and extra rows,
// and schema the game never makes (views, a view in place of a table, triggers, extra tables,
// indexes). The result, wrapped or not, goes through the list reader, the save reader and the
// writer. A file whose schema holds more than the two tables must be refused; a file that reads
// must give values inside their ranges, and a save written back must read back.
#include <fuzzer/FuzzedDataProvider.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "game_tables_writer.h"
#include "items/file_wrapper.h"
#include "items/value_limits.h"
#include "items/wrapped_database.h"
#include "platform/paths.h"
#include "saves/character_list.h"
#include "saves/load_game.h"
#include "saves/save_writer.h"

namespace {

constexpr const char* kName = "张三";

const char* const kSave1Columns[] = {"ID",     "ZhiYe", "Level",     "HP",         "HpMax",   "Mp",      "Money",
                                     "Bank",   "Ex",    "Direction", "X",          "Y",       "MainMap", "SubMap",
                                     "GoMain", "GoSub", "GoX",       "MapS",       "M20",     "M7",      "Et1",
                                     "Et20",   "Date",  "DfMax",     "LevelPoint", "SpPoint", "Heavy",   "nosuch"};
const char* const kSave2Columns[] = {"Name",  "No",    "ID", "Type", "Type2", "Weight",
                                     "Money", "DfMax", "Ex", "Pic1", "SP",    "nosuch"};

// Schema a file can carry that the game never makes; each is refused on reading.
const char* const kForeignSchema[] = {
    "CREATE VIEW v AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT n FROM r;",
    "ALTER TABLE Save1 RENAME TO s1; CREATE VIEW Save1 AS SELECT * FROM s1;",
    ("ALTER TABLE Save2 RENAME TO s2; CREATE VIEW Save2 AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
     "FROM r) SELECT s2.* FROM s2, r;"),
    "CREATE TRIGGER t AFTER UPDATE ON Save2 BEGIN DELETE FROM Save2; END;",
    "CREATE TRIGGER t AFTER UPDATE ON Save1 BEGIN INSERT INTO Save2(ID) SELECT ID FROM Save2; END;",
    "CREATE TABLE extra(x); INSERT INTO extra VALUES (zeroblob(100000));",
    "CREATE INDEX i ON Save2(Name);",
    "CREATE UNIQUE INDEX i ON Save2(No, ID);",
};

// The valid save every input starts from, built once through the game's own template writer.
const std::string& BaseSave() {
  static const std::string base = [] {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("realm-fuzz-save-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "Sk.dat";
    if (worldgen::WriteSaveTemplate(file)) std::abort();
    std::string bytes;
    if (!platform::ReadWholeFile(file, bytes)) std::abort();
    std::filesystem::remove_all(dir);
    auto db = realm::OpenDatabaseBytes(bytes, "base.xjs", false);
    if (!db) std::abort();
    if (!db->Insert("Save1", {{"ID", std::string(kName)},
                              {"ZhiYe", std::string("战士")},
                              {"Level", int64_t{3}},
                              {"HP", int64_t{50}},
                              {"HpMax", int64_t{50}},
                              {"M20", std::string("普通")}})) {
      std::abort();
    }
    for (int no = 1; no <= 120; ++no) {
      std::vector<platform::DbField> row{{"ID", std::string(kName)}, {"No", int64_t{no}}};
      if (no == 5) row.push_back({"Name", std::string("布衣")});
      if (!db->Insert("Save2", row)) std::abort();
    }
    auto out = db->ToBytes();
    if (!out) std::abort();
    return *out;
  }();
  return base;
}

void Bind(FuzzedDataProvider& in, sqlite3_stmt* stmt, int index) {
  switch (in.ConsumeIntegralInRange<int>(0, 6)) {
    case 0: sqlite3_bind_int64(stmt, index, in.ConsumeIntegral<int64_t>()); break;
    case 1: sqlite3_bind_double(stmt, index, in.ConsumeFloatingPoint<double>()); break;
    case 2: {
      const std::string text = in.ConsumeRandomLengthString(64);  // any bytes, valid text or not
      sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      break;
    }
    case 3: {
      const std::string blob = in.ConsumeRandomLengthString(64);
      sqlite3_bind_blob(stmt, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
      break;
    }
    case 4: sqlite3_bind_zeroblob(stmt, index, in.ConsumeIntegralInRange<int>(0, 6 << 20)); break;
    case 5: sqlite3_bind_null(stmt, index); break;
    default: sqlite3_bind_text(stmt, index, kName, -1, SQLITE_STATIC); break;
  }
}

// Runs one statement with one bound value (and a slot number), ignoring its result: a change
// the file's own rules refuse is simply not made.
void Change(FuzzedDataProvider& in, sqlite3* db, const std::string& sql, bool with_slot) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return;
  Bind(in, stmt, 1);
  if (with_slot) sqlite3_bind_int(stmt, 2, in.ConsumeIntegralInRange<int>(-1, 122));
  sqlite3_step(stmt);
  sqlite3_finalize(stmt);
}

// The base save changed by the input, as the bytes of a database file; `foreign` tells whether
// schema the game never makes was added.
std::string MutatedSave(FuzzedDataProvider& in, bool& foreign) {
  const std::string& base = BaseSave();
  sqlite3* db = nullptr;
  sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  auto* image = static_cast<unsigned char*>(sqlite3_malloc64(base.size()));
  std::copy(base.begin(), base.end(), image);
  sqlite3_deserialize(db, "main", image, static_cast<sqlite3_int64>(base.size()),
                      static_cast<sqlite3_int64>(base.size()),
                      SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  const int steps = in.ConsumeIntegralInRange<int>(0, 12);
  for (int i = 0; i < steps && in.remaining_bytes() > 0; ++i) {
    switch (in.ConsumeIntegralInRange<int>(0, 6)) {
      case 0:
      case 1: {
        const char* column = in.PickValueInArray(kSave1Columns);
        Change(in, db, std::string("UPDATE Save1 SET \"") + column + "\" = ?1", false);
        break;
      }
      case 2:
      case 3: {
        const char* column = in.PickValueInArray(kSave2Columns);
        Change(in, db, std::string("UPDATE Save2 SET \"") + column + "\" = ?1 WHERE No = ?2", true);
        break;
      }
      case 4: Change(in, db, "DELETE FROM Save2 WHERE No = ?2 OR ?1 IS NULL", true); break;
      case 5: Change(in, db, "INSERT INTO Save2(ID, No, Name) VALUES ('张三', ?2, ?1)", true); break;
      default: {
        const char* sql = in.PickValueInArray(kForeignSchema);
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) foreign = true;
        break;
      }
    }
  }
  sqlite3_int64 size = 0;
  unsigned char* out = sqlite3_serialize(db, "main", &size, 0);
  std::string bytes(reinterpret_cast<const char*>(out), out != nullptr ? static_cast<size_t>(size) : 0);
  sqlite3_free(out);
  sqlite3_close(db);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool wrap = in.ConsumeBool();
  bool foreign = false;
  std::string bytes = MutatedSave(in, foreign);
  if (wrap) bytes = realm::WrapBytes(bytes);

  auto db = realm::OpenDatabaseBytes(bytes, "fuzz.xjs", false);
  if (!db) return 0;
  auto summary = realm::ReadCharacterSummaryFrom(*db, "fuzz.xjs");
  auto read = realm::ReadSaveDatabase(*db, kName);
  if (foreign && (summary || read)) __builtin_trap();  // schema the game never made was accepted
  if (!read) return 0;
  const realm::SavedCharacter& c = *read;
  if (c.Facing < 0 || c.Facing > 7 || c.hero.Level < 0 || c.hero.Level > realm::kMaxLevel) __builtin_trap();
  for (int32_t v : {c.hero.HP, c.hero.HpMax, c.hero.Money, c.hero.Bank, c.hero.Ex, c.hero.DfMax}) {
    if (v > realm::kMaxOutsideValue || v < -realm::kMaxOutsideValue) __builtin_trap();
  }
  for (const realm::ItemRecord& item : c.hero.Items) {
    if (item.IsEmpty()) continue;
    if (item.Money < -1 || item.Weight < 0 || item.Weight > realm::kMaxOutsideValue) __builtin_trap();
  }
  // What was read is written back into the same database; when that works it reads back alike.
  if (!realm::WriteSaveDatabase(*db, c, realm::SaveScope::Everything, {2024, 1, 2, 3, 4, 5})) {
    auto again = realm::ReadSaveDatabase(*db, kName);
    if (!again) __builtin_trap();
    if (again->hero.Level != c.hero.Level || again->hero.Money != c.hero.Money) __builtin_trap();
    for (int slot = 1; slot <= realm::kItemSlotCount; ++slot) {
      if (again->hero.Items[static_cast<size_t>(slot)].Name != c.hero.Items[static_cast<size_t>(slot)].Name) {
        __builtin_trap();
      }
    }
  }
  return 0;
}
