/*
 * Maps the hero and the items to the columns of the save tables, in both directions. Two tables
 * pair each plain number column with a member pointer, and the read and write functions walk the
 * same table, so a column added there is both saved and loaded. Columns that need other treatment,
 * such as texts, numbered series and `MapS`, are handled by name in each function. Reads collect
 * their errors in a FieldGetter, which is checked after the fields have been fetched.
 */
#include "saves/save_columns.h"

#include <cstdio>
#include <iterator>

#include "platform/text.h"

namespace realm {

namespace {

// The member pointer lets one loop reach any field: `hero.*col.field` is the field of `hero` that
// this column stands for.
struct HeroColumn {
  const char* name;
  int32_t PlayerCharacter::*field;
};

// The whole-number columns of `Save1` that are fields of the hero, in the order saving sets
// them; `MainMap`, `SubMap`, `Direction`, `NowMc`, `Date` and `MapS` are handled on their own.
constexpr HeroColumn kHeroColumns[] = {
    {"X", &PlayerCharacter::X},
    {"Y", &PlayerCharacter::Y},
    {"GoMain", &PlayerCharacter::GoMain},
    {"GoSub", &PlayerCharacter::GoSub},
    {"GoX", &PlayerCharacter::GoX},
    {"GoY", &PlayerCharacter::GoY},
    {"HP", &PlayerCharacter::HP},
    {"HpMax", &PlayerCharacter::HpMax},
    {"Mp", &PlayerCharacter::Mp},
    {"MpMax", &PlayerCharacter::MpMax},
    {"Dc", &PlayerCharacter::Dc},
    {"DcMax", &PlayerCharacter::DcMax},
    {"Mc", &PlayerCharacter::Mc},
    {"McMax", &PlayerCharacter::McMax},
    {"Df", &PlayerCharacter::Df},
    {"DfMax", &PlayerCharacter::DfMax},
    {"Mf", &PlayerCharacter::Mf},
    {"MfMax", &PlayerCharacter::MfMax},
    {"Nb", &PlayerCharacter::Nb},
    {"Acc", &PlayerCharacter::Acc},
    {"DcSpeed", &PlayerCharacter::DcSpeed},
    {"XiHP", &PlayerCharacter::XiHP},
    {"MaBi", &PlayerCharacter::MaBi},
    {"zd", &PlayerCharacter::zd},
    {"Luck", &PlayerCharacter::Luck},
    {"Heavy", &PlayerCharacter::Heavy},
    {"Level", &PlayerCharacter::Level},
    {"Ex", &PlayerCharacter::Ex},
    {"LevelPoint", &PlayerCharacter::LevelPoint},
    {"SpPoint", &PlayerCharacter::SpPoint},
    {"Money", &PlayerCharacter::Money},
    {"Bank", &PlayerCharacter::Bank},
    {"SP", &PlayerCharacter::SP},
};

// Stored names differ from the fields in places, such as "mf" for Mf and "mabi" for MaBi, so the
// name is kept beside the pointer and not derived from it.
struct ItemColumn {
  const char* name;
  int32_t ItemRecord::*field;
};

// The whole-number columns of `Save2`, under their stored names.
constexpr ItemColumn kItemColumns[] = {
    {"Type", &ItemRecord::Type},       {"Pic1", &ItemRecord::Pic1},       {"Pic2", &ItemRecord::Pic2},
    {"Hp", &ItemRecord::Hp},           {"Mp", &ItemRecord::Mp},           {"Dc", &ItemRecord::Dc},
    {"DcMax", &ItemRecord::DcMax},     {"DcSpeed", &ItemRecord::DcSpeed}, {"Mc", &ItemRecord::Mc},
    {"McMax", &ItemRecord::McMax},     {"Df", &ItemRecord::Df},           {"DfMax", &ItemRecord::DfMax},
    {"mf", &ItemRecord::Mf},           {"mfMax", &ItemRecord::MfMax},     {"Nb", &ItemRecord::Nb},
    {"Acc", &ItemRecord::Acc},         {"Weight", &ItemRecord::Weight},   {"xihp", &ItemRecord::XiHP},
    {"mabi", &ItemRecord::MaBi},       {"luck", &ItemRecord::Luck},       {"zd", &ItemRecord::zd},
    {"dzlevel", &ItemRecord::dzlevel}, {"Money", &ItemRecord::Money},     {"NdDc", &ItemRecord::NdDc},
    {"NdMc", &ItemRecord::NdMc},       {"NdLevel", &ItemRecord::NdLevel}, {"SP", &ItemRecord::SP},
    {"JP", &ItemRecord::JP},           {"Ex", &ItemRecord::Ex},
};

// Widens to 64 bits, the whole-number form that database values take.
platform::DbValue Whole(int32_t v) { return static_cast<int64_t>(v); }

// Numbers are appended without padding: 7 gives "Et7" and 12 gives "Et12".
std::string EventColumn(int i) { return "Et" + std::to_string(i); }
std::string SkillColumn(int i) { return "M" + std::to_string(i); }

}  // namespace

platform::DbStatus RequireSaveTables(const platform::Database& db) {
  return db.RequireOnlyTables({kSave1Table, kSave2Table});
}

std::string FormatSaveDate(const platform::LocalDateTime& t) {
  char text[32];
  // Zero padding keeps the width fixed, so for four-digit years the texts sort in order of time.
  // The usual 19 characters fit the buffer, and snprintf would cut a longer text rather than
  // overrun it.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

// Changes the given row in place, so columns not named here keep what the row already holds.
void SetSave1Fields(platform::DbRow& row, const SavedCharacter& c, const platform::LocalDateTime& now) {
  const PlayerCharacter& hero = c.hero;
  row.Set("MainMap", Whole(c.MainMap));
  row.Set("SubMap", Whole(c.SubMap));
  for (const HeroColumn& col : kHeroColumns) row.Set(col.name, Whole(hero.*col.field));
  row.Set("Direction", Whole(c.Facing));
  row.Set("NowMc", Whole(hero.NowMc));
  row.Set("Date", FormatSaveDate(now));
  row.Set("MapS", Whole(hero.MapS));
  // Flags and skill slots count from 1, in the arrays as in the column names; element 0 is not
  // saved.
  for (int i = 1; i <= kEventFlagCount; ++i) row.Set(EventColumn(i), Whole(hero.EventFlags[i]));
  for (int i = 1; i <= kSkillSlotCount; ++i) row.Set(SkillColumn(i), hero.M[i]);
}

platform::DbResult<SavedCharacter> ReadSave1Fields(const platform::DbRow& data, const std::string& where) {
  platform::FieldGetter row(data, where);
  SavedCharacter c;
  PlayerCharacter& hero = c.hero;
  hero.ID = row.Text("ID");
  hero.ZhiYe = row.Text("ZhiYe");
  c.MainMap = row.Int32("MainMap");
  c.SubMap = row.Int32("SubMap");
  for (const HeroColumn& col : kHeroColumns) hero.*col.field = row.Int32(col.name);
  c.Facing = row.Int32("Direction");
  // Read at full width so that the range test below sees the stored number. Narrowed first,
  // 4294967297 would turn into 1 and pass.
  const int64_t maps = row.Int("MapS");
  hero.MapS = static_cast<int32_t>(maps);
  for (int i = 1; i <= kEventFlagCount; ++i) hero.EventFlags[i] = row.Int32(EventColumn(i));
  for (int i = 1; i <= kSkillSlotCount; ++i) hero.M[i] = row.Text(SkillColumn(i));
  // `NowMc` is written but not read back: a loaded hero has no skill chosen for casting.
  hero.NowMc = 0;
  // Asked before the `MapS` range test, so a missing column or a wrong kind is reported as what it
  // is.
  if (!row.ok()) return *row.error();
  if (maps < 0 || maps > 255) {
    return platform::DbError{platform::DbErrorKind::WrongKind, where + ": column MapS holds no byte"};
  }
  return c;
}

std::vector<platform::DbField> Save2Fields(const ItemRecord& item, Type2Column type2) {
  std::vector<platform::DbField> fields;
  // The two extra places are for `Name` and `Type2`.
  fields.reserve(std::size(kItemColumns) + 2);
  // The single blank marks an empty slot; ReadSave2Item trims it to nothing and so gets an empty
  // item back.
  fields.emplace_back("Name", item.IsEmpty() ? std::string(" ") : item.Name);
  if (type2 == Type2Column::Written) fields.emplace_back("Type2", item.Type2);
  for (const ItemColumn& col : kItemColumns) fields.emplace_back(col.name, Whole(item.*col.field));
  return fields;
}

ItemRecord ReadSave2Item(platform::FieldGetter& row) {
  ItemRecord item;
  item.Name = platform::Trim(row.Text("Name"));
  item.Type2 = row.Text("Type2");
  for (const ItemColumn& col : kItemColumns) item.*col.field = row.Int32(col.name);
  // Tested only after all columns were read, so a missing column is noted even in an empty slot's
  // row. Leftover numbers are dropped: a blank name with `Money` 50 gives an item with `Money` 0.
  if (item.Name.empty()) return ItemRecord{};
  return item;
}

}  // namespace realm
