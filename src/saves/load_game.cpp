/*
 * Turns a save on disk into the running game's hero. LoadGame takes a list line to a name and a
 * file, ReadSaveFile opens the wrapped database, and ReadSaveDatabase reads the `Save1` row, then
 * the item rows, and brings odd values into range. The result travels as a SavedCharacter, so the
 * hero and the world stay untouched until the whole read has succeeded. Only then does
 * ApplyLoadedCharacter copy it into the game and refresh the controls that show it.
 */
#include "saves/load_game.h"

#include <optional>
#include <string>

#include "combat/experience_bar.h"
#include "core/screen_messages.h"
#include "core/control_names.h"
#include "core/game.h"
#include "flow/game_start.h"
#include "core/hero_controls.h"
#include "core/shutdown.h"
#include "items/character_classes.h"
#include "items/character_forms.h"
#include "items/inventory.h"
#include "items/value_limits.h"
#include "items/wrapped_database.h"
#include "core/map_grid.h"
#include "maps/return_point.h"
#include "platform/log.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "saves/character_list.h"
#include "saves/save_file.h"

namespace realm {

namespace {

using platform::DbError;
using platform::DbErrorKind;
using platform::DbStatus;

constexpr int kListNameCharacters = 4;
constexpr int kFacingCount = 8;

// Slots count from 1, so `No` indexes `Items` directly and element 0 is not filled here. Row order
// does not matter; a number that comes twice overwrites the item read before it.
DbStatus ReadItemRows(const platform::Database& db, std::string_view name, SavedCharacter& c) {
  auto rows = db.Select(kSave2Table, {{"ID", std::string(name)}}, kItemSlotCount);
  if (!rows) return rows.error();
  const std::string where = db.file().string() + " Save2";
  if (rows->size() < static_cast<size_t>(kItemSlotCount)) {
    return DbError{DbErrorKind::MissingColumn,
                   where + ": " + std::to_string(rows->size()) + " item rows instead of 120"};
  }
  for (const platform::DbRow& row : *rows) {
    platform::FieldGetter fields(row, where);
    const int64_t no = fields.Int("No");
    ItemRecord item = ReadSave2Item(fields);
    // The getter holds its error until asked, so one check covers `No` and the item's columns.
    // Coming before the range test, it reports a missing `No` as such and not as a bad slot
    // number.
    if (!fields.ok()) return *fields.error();
    if (no < 1 || no > kItemSlotCount) {
      return DbError{DbErrorKind::WrongKind, where + ": slot number " + std::to_string(no) + " outside 1..120"};
    }
    c.hero.Items[static_cast<size_t>(no)] = std::move(item);
  }
  return std::nullopt;
}

DbStatus ReadSave(const platform::Database& db, std::string_view name, SavedCharacter& c) {
  // A DbStatus that holds a value is an error, so a true condition means failure here and below.
  if (DbStatus s = RequireSaveTables(db)) return s;
  auto rows = db.Select(kSave1Table, {{"ID", std::string(name)}}, 1);
  if (!rows) return rows.error();
  if (rows->empty()) {
    return DbError{DbErrorKind::MissingColumn, db.file().string() + ": no Save1 row for " + std::string(name)};
  }
  auto read = ReadSave1Fields(rows->front(), db.file().string() + " Save1");
  if (!read) return read.error();
  // Replaces the whole of `c`, items included, so the item rows must be read after this.
  c = std::move(read.value());
  return ReadItemRows(db, name, c);
}

// A hand-edited or damaged save may hold values no play reaches; they are held to what the
// rules can work with, and the player is told which in the game's own words. A debt (negative
// gold or points, which scripts can leave) is play and stays.
void CorrectSavedValues(SavedCharacter& c) {
  // Assigns the list, while the steps below append to it; run later, it would drop their entries.
  c.Corrected = ClampHeroValues(c.hero);
  if (c.Facing < 0 || c.Facing >= kFacingCount) {
    c.Facing = kStartFacing;
    c.Corrected.emplace_back("朝向");
  }
  // The saved cell only places the first view; the return point, checked at the start, decides
  // where the game goes on.
  if (!OnGrid(c.hero.X, c.hero.Y)) {
    c.hero.X = c.hero.Y = kStartReturnCell;
    c.Corrected.emplace_back("位置");
  }
  // Main map 0 is allowed but sub map 0 is not. Both are reset together, as one number is no map
  // without the other: 5 and 0 become the start's pair, not 5 with the start's sub map.
  if (c.MainMap < 0 || c.MainMap > 99 || c.SubMap < 1 || c.SubMap > 99) {
    c.MainMap = kStartReturnMain;
    c.SubMap = kStartReturnSub;
    c.Corrected.emplace_back("所在地图");
  }
  // Gathered over all items, so many damaged ones still give the player one entry of each kind.
  bool items_corrected = false, names_repaired = false;
  for (ItemRecord& item : c.hero.Items) {
    // Bytes that are no text would be shown garbled and written back as they are.
    names_repaired |= RepairItemTexts(item);
    // `|=` runs the call even when the flag is already set; `||` would skip the items after the
    // first corrected one.
    items_corrected |= ClampItemValues(item);
  }
  if (items_corrected) c.Corrected.emplace_back("物品");
  if (names_repaired) c.Corrected.emplace_back("物品名称");
}

void ShowSkillKeyLabels(Game& game) {
  for (int k = 1; k <= kSkillCount; ++k) {
    SetControlText(game, platform::Ui::ArrayName(kSkillKeyBase, k),
                   platform::Left(game.hero.M[static_cast<size_t>(k)], 2));
  }
}

void ShowBankLines(Game& game) {
  platform::Control* list = game.ui().Find(kBankList);
  if (list == nullptr) return;
  for (int i = kBankFirst; i <= kItemSlotCount; ++i) {
    const ItemRecord& item = game.hero.Items[static_cast<size_t>(i)];
    if (!item.IsEmpty()) list->SetItemText(i - kBankFirst, item.Name);
  }
}

// The last skill slot carries the account's mark, not a skill. The mark only switches modes on;
// without one, both flags keep the values they had.
void ApplyAccountMark(Game& game) {
  const std::string& mark = game.hero.M[static_cast<size_t>(kSkillSlotCount)];
  if (mark == "作弊") game.world.CheatAccount = true;
  if (mark == "专家") {
    game.world.ExpertMode = true;
    SetControlText(game, kReviveInTown, "回到城镇（损失 10%经验、5%金钱）");
    SetControlText(game, kReviveHere, "原地复活（损失25%经验、20%金钱）");
  }
}

}  // namespace

// A line "张三  12" gives "张三  " and, trimmed, "张三".
std::string NameFromListLine(std::string_view line) {
  return platform::Trim(platform::Left(line, kListNameCharacters));
}

// Values are corrected only after every row has been read, so a structural error is returned as an
// error and never patched over.
platform::DbResult<SavedCharacter> ReadSaveDatabase(const platform::Database& db, std::string_view name) {
  SavedCharacter c;
  if (DbStatus s = ReadSave(db, name, c)) return *s;
  CorrectSavedValues(c);
  return c;
}

platform::DbResult<SavedCharacter> ReadSaveFile(const std::filesystem::path& file, std::string_view name) {
  if (file.empty()) return DbError{DbErrorKind::MissingFile, "no save file for " + std::string(name)};
  // The callback can return only a status, so the character leaves it through this variable.
  std::optional<platform::DbResult<SavedCharacter>> read;
  DbStatus status = ReadWrappedDatabase(file, [&](const platform::Database& db) -> DbStatus {
    read = ReadSaveDatabase(db, name);
    if (!*read) return read->error();
    return std::nullopt;
  });
  // Covers a file that could not be opened as well as an error from the callback. Past this point
  // `read` must be filled, which the dereference below relies on.
  if (status) return *status;
  return std::move(*read);
}

// The hero is copied first because the labels, the bank lines and the account mark are all taken
// from `game.hero`.
void ApplyLoadedCharacter(Game& game, const SavedCharacter& c) {
  game.hero = c.hero;
  game.world.MainMap = c.MainMap;
  game.world.SubMap = c.SubMap;
  game.world.Facing = c.Facing;
  game.world.Action = ActionState::Stand;
  ShowSkillKeyLabels(game);
  ShowBankLines(game);
  ApplyAccountMark(game);
  if (!c.Corrected.empty()) {
    std::string names;
    // Joins the entries with "、" between them only: "朝向" and "物品" become "朝向、物品".
    for (const std::string& n : c.Corrected) names += (names.empty() ? "" : "、") + n;
    PostMessage(game, "存档中的数值超出范围，已修正：" + names, 255, 0, 0);
  }
  RefreshForms(game);
  ShowOpenDifficulties(game);
  RefreshExperienceBar(game);
}

void LoadGame(Game& game, int list_index) {
  ShowControl(game, kMainMenu, false);
  const platform::Control* list = game.ui().Find(kCharacterList);
  const std::string name = list ? NameFromListLine(list->ItemText(list_index)) : std::string();
  // The line's own file: a backup that carries the same ID is continued as itself.
  const std::filesystem::path file = ListedCharacterFile(game, list_index);
  auto read = ReadSaveFile(file, name);
  if (!read) {
    game.log().Write("continuing " + name + " failed: " + read.error().message);
    game.ui().MsgBox(kLoadFailureMessage);
    Shutdown(game);
    return;
  }
  ApplyLoadedCharacter(game, read.value());
  // Set only after a successful load, and both together: saving goes to this file only while
  // `playing_id` equals the hero's ID.
  game.character_files.playing = file;
  game.character_files.playing_id = read->hero.ID;
  ShowDifficultyPanel(game);
}

}  // namespace realm
