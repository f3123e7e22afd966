/*
 * Turns rows of game data into database files, and tab-separated text into those rows. A list of
 * bindings pairs column names with record fields, and that one list shapes the table, the inserted
 * values and the accepted TSV header, so the three cannot drift apart. Writers hand a fill
 * function to BuildDatabase, which runs it on a temporary file in one transaction, reads the
 * result back and replaces the target from those bytes. Both directions report failure as a text,
 * empty optional meaning success, and stop at the first one.
 */
#include "game_tables_writer.h"

#include <stdlib.h>
#include <unistd.h>

#include <functional>
#include <limits>
#include <system_error>

#include "items/file_wrapper.h"
#include "items/game_databases.h"
#include "items/item_table.h"
#include "items/monster_table.h"
#include "platform/db.h"
#include "platform/paths.h"
#include "saves/save_columns.h"

namespace worldgen {
namespace fs = std::filesystem;
using realm::ItemRecord;
using realm::MonsterKind;
using realm::NpcScriptRow;

namespace {

// One column of a table and the record field it comes from: a whole number or a text.
template <class Row>
struct Binding {
  // A view, not a copy: the text behind it has to outlive the list.
  std::string_view name;
  // Exactly one of the two member pointers is set. Users test this one first and otherwise follow
  // `text` unchecked, so a binding with neither would dereference a null member pointer.
  int32_t Row::*number = nullptr;
  std::string Row::*text = nullptr;
};

template <class Row>
using Bindings = std::vector<Binding<Row>>;

// The order here becomes the column order of the table. It does not matter for TSV input, where
// the header is matched by name.
Bindings<ItemRecord> ItemBindings() {
  Bindings<ItemRecord> b{{"Name", nullptr, &ItemRecord::Name}};
  for (const auto& c : realm::kItemIntColumns) {
    b.push_back({c.column, c.field, nullptr});
    // Type2 is text and so has no entry among the whole-number columns; it is slipped in directly
    // behind Type.
    if (c.column == "Type") b.push_back({"Type2", nullptr, &ItemRecord::Type2});
  }
  return b;
}

// Works like ItemBindings: the text columns are woven by hand into the list of whole-number
// columns, Wav behind Type and Items at the very end.
Bindings<MonsterKind> MonsterBindings() {
  Bindings<MonsterKind> b{{"MonName", nullptr, &MonsterKind::MonName}};
  for (const auto& c : realm::kMonsterIntColumns) {
    b.push_back({c.column, c.field, nullptr});
    if (c.column == "Type") b.push_back({"Wav", nullptr, &MonsterKind::Wav});
  }
  b.push_back({"Items", nullptr, &MonsterKind::Items});
  return b;
}

Bindings<NpcScriptRow> NpcBindings() {
  return {{"NpcCode", nullptr, &NpcScriptRow::NpcCode},
          {"map", nullptr, &NpcScriptRow::map},
          {"Inf", nullptr, &NpcScriptRow::Inf}};
}

// The third value of a column is its default: 0 for numbers, empty text otherwise.
template <class Row>
std::vector<platform::DbColumn> Schema(const Bindings<Row>& bindings) {
  std::vector<platform::DbColumn> columns;
  for (const auto& b : bindings) {
    if (b.number != nullptr) {
      columns.push_back({std::string(b.name), "INTEGER", int64_t{0}});
    } else {
      columns.push_back({std::string(b.name), "TEXT", std::string()});
    }
  }
  return columns;
}

// Pairs each bound column with the row's value, in binding order. Names match those Schema gave
// the table because both walk the same list.
template <class Row>
std::vector<platform::DbField> FieldsOf(const Bindings<Row>& bindings, const Row& row) {
  std::vector<platform::DbField> fields;
  fields.reserve(bindings.size());
  for (const auto& b : bindings) {
    if (b.number != nullptr) {
      // The braces permit widening only, so a field type that might not fit 64 bits would fail to
      // compile.
      fields.emplace_back(std::string(b.name), int64_t{row.*b.number});
    } else {
      fields.emplace_back(std::string(b.name), row.*b.text);
    }
  }
  return fields;
}

std::string Describe(const platform::DbError& e) { return e.message; }

// Creates the table even when `rows` is empty. It opens no transaction itself but relies on the
// one FillNewDatabase has begun; a failed insert returns early and so never reaches the commit.
template <class Row>
WriteError FillTable(platform::Database& db, std::string_view table, const Bindings<Row>& bindings,
                     const std::vector<Row>& rows) {
  if (auto e = db.CreateTable(table, Schema(bindings))) return Describe(*e);
  for (const Row& row : rows) {
    auto added = db.Insert(table, FieldsOf(bindings, row));
    if (!added) return Describe(added.error());
  }
  return std::nullopt;
}

// A free name beside `target` for building the new file.
std::optional<fs::path> BuildPathBeside(const fs::path& target) {
  // For a target 74.dat the pattern is ".74.dat.build-XXXXXX" in the same folder.
  std::string name = ".";
  name += platform::PathToUtf8(target.filename());
  name += ".build-XXXXXX";
  std::string pattern = platform::PathToUtf8(target.parent_path() / platform::PathFromUtf8(name));
  // mkstemp overwrites the six X in place, hence the writable buffer, and creates the file. Just
  // the name is wanted, so the file is closed and removed again.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return std::nullopt;
  ::close(fd);
  ::unlink(pattern.c_str());  // the database engine creates it anew
  return platform::PathFromUtf8(pattern);
}

// The database object is local and is destroyed on return, which matters because BuildDatabase
// reads the file's bytes right afterwards.
WriteError FillNewDatabase(const fs::path& file, const std::function<WriteError(platform::Database&)>& fill) {
  auto db = platform::Database::Create(file);
  if (!db) return Describe(db.error());
  // This file is a throwaway: its bytes are read back and written to the target separately, so its
  // own survival of a crash is of no value.
  if (auto e = db->SkipFlushes()) return Describe(*e);
  if (auto e = db->Begin()) return Describe(*e);
  // Leaves without committing when `fill` fails; the caller then deletes the file.
  if (auto e = fill(*db)) return e;
  if (auto e = db->Commit()) return Describe(*e);
  return std::nullopt;
}

// Builds a database beside `target` with `fill`, then puts it in place of `target` in one
// step (wrapped when asked). The target is untouched when anything fails.
WriteError BuildDatabase(const fs::path& target, bool wrapped,
                         const std::function<WriteError(platform::Database&)>& fill) {
  std::error_code ec;
  // A bare file name has an empty parent path, which create_directories would report as an error,
  // so that case skips the step and `ec` stays clear.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) return target.string() + ": cannot make its folder";
  auto build = BuildPathBeside(target);
  if (!build) return target.string() + ": cannot make a file beside it";

  // The error is held rather than returned at once, so that the clean-up below runs after success
  // and failure alike.
  WriteError error = FillNewDatabase(*build, fill);
  std::string bytes;
  if (!error && !platform::ReadWholeFile(*build, bytes)) error = build->string() + ": cannot be read back";
  // The build file and a journal left beside it go before the error check. The outcome in `ec` is
  // ignored: a leftover file does not spoil the result.
  fs::remove(*build, ec);
  fs::remove(fs::path(build->string() + "-journal"), ec);
  if (error) return error;
  // Wrapping is applied to the finished bytes, so the database engine itself works on a plain
  // file.
  if (!platform::WriteFileAtomic(target, wrapped ? realm::WrapBytes(bytes) : bytes)) {
    return target.string() + ": cannot be written";
  }
  return std::nullopt;
}

// ---- the template's tables ----------------------------------------------------------------

platform::DbColumn Number(std::string name) { return {std::move(name), "INTEGER", int64_t{0}}; }
platform::DbColumn Text(std::string name, std::string value = {}) {
  return {std::move(name), "TEXT", std::move(value)};
}

// "Et" and 7 give "Et7". Built by appending: gcc 12 at -O3 warns falsely on "text" + string.
std::string Numbered(std::string_view prefix, int n) {
  std::string name(prefix);
  name += std::to_string(n);
  return name;
}

// Gives 101 columns: two texts, 37 numbers, Date, MapS, Et1 to Et40 and M1 to M20.
std::vector<platform::DbColumn> Save1Columns() {
  std::vector<platform::DbColumn> c{Text("ID"), Text("ZhiYe")};
  for (const char* n :
       {"MainMap",    "SubMap",  "X",         "Y",     "GoMain", "GoSub", "GoX",  "GoY",   "HP",    "HpMax",
        "Mp",         "MpMax",   "Dc",        "DcMax", "Mc",     "McMax", "Df",   "DfMax", "Mf",    "MfMax",
        "Nb",         "Acc",     "DcSpeed",   "XiHP",  "MaBi",   "zd",    "Luck", "Heavy", "Level", "Ex",
        "LevelPoint", "SpPoint", "Direction", "Money", "Bank",   "SP",    "NowMc"}) {
    c.push_back(Number(n));
  }
  // The moment of the last save; a new character has none yet.
  c.push_back({"Date", "DATETIME", std::string()});
  c.push_back(Number("MapS"));
  for (int i = 1; i <= 40; ++i) c.push_back(Number(Numbered("Et", i)));
  // Skill slots: not bound to a key, not learned. Slot 20 is the account mark, set at creation.
  for (int i = 1; i <= 19; ++i) c.push_back(Text(Numbered("M", i), "??0"));
  c.push_back(Text("M20"));
  return c;
}

// WriteSaveTemplate inserts rows here with the fields of realm::Save2Fields, so each column named
// there must exist in this list as well.
std::vector<platform::DbColumn> Save2Columns() {
  std::vector<platform::DbColumn> c{Text("ID"), Number("No"), Text("Name", " "), Number("Type"), Text("Type2")};
  for (const char* n : {"Pic1",    "Pic2",  "Hp",    "Mp",   "Dc",      "DcMax",  "DcSpeed", "Mc",   "McMax", "Df",
                        "DfMax",   "mf",    "mfMax", "Nb",   "Acc",     "Weight", "xihp",    "mabi", "luck",  "zd",
                        "dzlevel", "Money", "NdDc",  "NdMc", "NdLevel", "SP",     "JP",      "Ex"}) {
    c.push_back(Number(n));
  }
  return c;
}

// ---- TSV ----------------------------------------------------------------------------------

bool SameName(std::string_view a, std::string_view b) {
  // Folds ASCII letters by hand, independent of the locale; other bytes, such as those of UTF-8
  // characters, must match exactly.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// Gives one field more than there are tabs, keeping empty ones: "a", tab, tab, "b" yields "a", ""
// and "b", and an empty line yields one empty field. The results are views into `line` and live no
// longer than its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      out.push_back(line.substr(start));
      return out;
    }
    out.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

// Reads each escape as a pair, so two backslashes followed by n give a backslash and the letter n,
// not a line break. The result is never longer than the field, which makes the reserve sufficient.
// A lone backslash at the end or an unknown letter gives nullopt.
std::optional<std::string> Unescape(std::string_view field) {
  std::string out;
  out.reserve(field.size());
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    if (i + 1 >= field.size()) return std::nullopt;
    switch (field[++i]) {
      case 'n': out += "\r\n"; break;
      case 't': out += '\t'; break;
      case '\\': out += '\\'; break;
      default: return std::nullopt;
    }
  }
  return out;
}

// A whole number in the signed 32-bit range, blanks around allowed; empty reads as 0.
std::optional<int32_t> ParseNumber(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return 0;
  bool negative = false;
  if (s.front() == '-' || s.front() == '+') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // A sign with no digits after it is refused, unlike a wholly empty field.
  if (s.empty()) return std::nullopt;
  int64_t v = 0;
  for (char ch : s) {
    if (ch < '0' || ch > '9') return std::nullopt;
    v = v * 10 + (ch - '0');
    // Checked after each digit, so a long run of digits cannot overflow the 64-bit sum. The limit
    // is one above the 32-bit maximum to let 2147483648 pass for now, since with a minus sign it
    // is the valid minimum.
    if (v > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) v = -v;
  // Here 2147483648 without a minus sign is turned down, while -2147483648 is kept.
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(v);
}

// Takes the first non-empty line as the header and each later one as a row. `out` is cleared
// first; after an error it still holds the rows read before the faulty line.
template <class Row>
WriteError ParseTsv(std::string_view text, std::string_view source, const Bindings<Row>& bindings,
                    std::vector<Row>& out) {
  out.clear();
  const std::string where(source);
  // Editors may put a byte-order mark in front of the header.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
  std::vector<int> column_of;  // header position -> binding index
  bool have_header = false;
  int line_number = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    // A last line without a line break is still read: `pos` then becomes size + 1 and ends the
    // loop.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    // Counted before empty lines are skipped, so the number in an error agrees with what an editor
    // shows.
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::string at = where + ":" + std::to_string(line_number) + ": ";
    auto fields = SplitTabs(line);

    if (!have_header) {
      have_header = true;
      std::vector<bool> seen(bindings.size(), false);
      for (std::string_view name : fields) {
        int found = -1;
        for (size_t b = 0; b < bindings.size(); ++b) {
          if (SameName(bindings[b].name, name)) found = static_cast<int>(b);
        }
        if (found < 0) return at + "unknown column \"" + std::string(name) + "\"";
        if (seen[static_cast<size_t>(found)]) return at + "column \"" + std::string(name) + "\" given twice";
        seen[static_cast<size_t>(found)] = true;
        column_of.push_back(found);
      }
      continue;
    }

    // The count must match exactly. With three header names, a line with one tab has two fields
    // and is refused, as is a line with a stray tab at its end.
    if (fields.size() != column_of.size()) {
      return at + std::to_string(fields.size()) + " fields, the header names " + std::to_string(column_of.size());
    }
    // Value-initialised, so fields whose columns the header leaves out keep their defaults.
    Row row{};
    for (size_t f = 0; f < fields.size(); ++f) {
      const Binding<Row>& b = bindings[static_cast<size_t>(column_of[f])];
      // Unescaping comes after the split at tabs, so a tab written as an escape stays inside its
      // field.
      auto value = Unescape(fields[f]);
      if (!value) return at + "column " + std::string(b.name) + ": a backslash must start \\n, \\t or \\\\";
      if (b.number != nullptr) {
        auto n = ParseNumber(*value);
        if (!n) return at + "column " + std::string(b.name) + ": \"" + *value + "\" is not a whole number";
        row.*b.number = *n;
      } else {
        row.*b.text = std::move(*value);
      }
    }
    out.push_back(std::move(row));
  }
  // Empty or blank text ends here, whereas a header without rows is a success with an empty `out`.
  if (!have_header) return where + ": no header line";
  return std::nullopt;
}

WriteError ReadTsvFile(const fs::path& file, std::string& text) {
  if (!platform::ReadWholeFile(file, text)) return file.string() + ": cannot be read";
  return std::nullopt;
}

}  // namespace

WriteError WriteItemDatabase(const fs::path& file, const std::vector<ItemRecord>& items) {
  return BuildDatabase(file, false,
                       [&](platform::Database& db) { return FillTable(db, realm::kItemTable, ItemBindings(), items); });
}

// The three tables share one file and one transaction, so a failure in any of them leaves the old
// file as it was.
WriteError WriteMonsterDatabase(const fs::path& file, const std::array<std::vector<MonsterKind>, 3>& tables) {
  return BuildDatabase(file, true, [&](platform::Database& db) -> WriteError {
    for (int d = 1; d <= 3; ++d) {
      // Table names count from 1 and the array from 0: `Mon1` comes from tables[0].
      if (auto e = FillTable(db, realm::MonsterTableName(d), MonsterBindings(), tables[static_cast<size_t>(d - 1)])) {
        return e;
      }
    }
    return std::nullopt;
  });
}

WriteError WriteNpcDatabase(const fs::path& file, const std::vector<NpcScriptRow>& rows) {
  return BuildDatabase(file, false,
                       [&](platform::Database& db) { return FillTable(db, realm::kNpcTable, NpcBindings(), rows); });
}

// With no starting items both tables are still created, just without rows.
WriteError WriteSaveTemplate(const fs::path& file, const std::vector<StartingItem>& starting) {
  return BuildDatabase(file, true, [&](platform::Database& db) -> WriteError {
    if (auto e = db.CreateTable("Save1", Save1Columns())) return Describe(*e);
    if (auto e = db.CreateTable("Save2", Save2Columns())) return Describe(*e);
    for (const StartingItem& s : starting) {
      std::vector<platform::DbField> fields{{"ID", std::string()}, {"No", int64_t{s.slot}}};
      for (auto& field : realm::Save2Fields(s.item, realm::Type2Column::Written)) fields.push_back(std::move(field));
      if (auto added = db.Insert("Save2", fields); !added) return Describe(added.error());
    }
    return std::nullopt;
  });
}

// A new character starts with three small potions on the belt, so a first fight lost in the
// field does not have to end in death.
std::vector<StartingItem> BeltPotions(const std::vector<realm::ItemRecord>& items) {
  // Each row with the matching name adds entries for slots 11, 12 and 13, so the name is expected
  // once in the table; without it the list is empty and the template gets no rows.
  std::vector<StartingItem> starting;
  for (const realm::ItemRecord& row : items) {
    if (row.Name != "金创药小") continue;
    // A copy, so the item table keeps its full price.
    realm::ItemRecord potion = row;
    potion.Money /= 2;  // a record holds its selling price, as the game makes it from the table
    for (int slot = 11; slot <= 13; ++slot) starting.push_back({slot, potion});
  }
  return starting;
}

// Stops at the first failure. Each file is replaced on its own, so those written before the
// failing one stay in their new state.
WriteError WriteGameTables(const fs::path& program_folder, const GameTableRows& rows) {
  // Resolved one after the other, so the data folder made for the first file is found again
  // (in its letter case) for the next ones.
  auto at = [&](std::string_view game_path) { return platform::ResolveGamePath(program_folder, game_path); };
  if (auto e = WriteItemDatabase(at(realm::kItemDbPath), rows.items)) return e;
  if (auto e = WriteMonsterDatabase(at(realm::kMonsterDbPath), rows.monsters)) return e;
  if (auto e = WriteNpcDatabase(at(realm::kNpcDbPath), rows.npcs)) return e;
  return WriteSaveTemplate(at(realm::kSaveTemplatePath), BeltPotions(rows.items));
}

WriteError ParseItemsTsv(std::string_view text, std::string_view source, std::vector<ItemRecord>& out) {
  return ParseTsv(text, source, ItemBindings(), out);
}

// The rows carry the drop list as the single text of the Items column, so it is split afterwards
// for users of the record. This also happens to the rows read before an error.
WriteError ParseMonstersTsv(std::string_view text, std::string_view source, std::vector<MonsterKind>& out) {
  WriteError e = ParseTsv(text, source, MonsterBindings(), out);
  for (MonsterKind& kind : out) realm::SplitDropList(kind);
  return e;
}

WriteError ParseNpcsTsv(std::string_view text, std::string_view source, std::vector<NpcScriptRow>& out) {
  return ParseTsv(text, source, NpcBindings(), out);
}

// One buffer serves for all the files; that works because the parsed rows own their strings and
// keep no views into it. On an error the tables read earlier remain filled in `out`.
WriteError ReadGameTablesTsv(const fs::path& world_folder, GameTableRows& out) {
  std::string text;
  if (auto e = ReadTsvFile(world_folder / "Item.tsv", text)) return e;
  if (auto e = ParseItemsTsv(text, "Item.tsv", out.items)) return e;
  for (int d = 1; d <= 3; ++d) {
    // The same table name gives the file to read and the source shown in parse errors, such as
    // "Mon2.tsv:5: ".
    const std::string name = realm::MonsterTableName(d) + ".tsv";
    if (auto e = ReadTsvFile(world_folder / name, text)) return e;
    if (auto e = ParseMonstersTsv(text, name, out.monsters[static_cast<size_t>(d - 1)])) return e;
  }
  if (auto e = ReadTsvFile(world_folder / "NPC.tsv", text)) return e;
  return ParseNpcsTsv(text, "NPC.tsv", out.npcs);
}

}  // namespace worldgen
