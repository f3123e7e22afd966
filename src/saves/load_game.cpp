#include "saves/load_game.h"

#include <string>

#include "combat/experience_bar.h"
#include "core/game.h"
#include "core/game_start.h"
#include "core/hero_controls.h"
#include "core/shutdown.h"
#include "items/character_forms.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "saves/save_file.h"
#include "saves/save_reading.h"

namespace realm {

namespace {

using platform::DbError;
using platform::DbErrorKind;
using platform::DbStatus;

constexpr int kListNameCharacters = 4;
constexpr int kBankFirst = 61;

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
    if (!fields.ok()) return *fields.error();
    if (no < 1 || no > kItemSlotCount) {
      return DbError{DbErrorKind::WrongKind, where + ": slot number " + std::to_string(no) + " outside 1..120"};
    }
    c.hero.Items[static_cast<size_t>(no)] = std::move(item);
  }
  return std::nullopt;
}

DbStatus ReadSave(const platform::Database& db, std::string_view name, SavedCharacter& c) {
  auto rows = db.Select(kSave1Table, {{"ID", std::string(name)}}, 1);
  if (!rows) return rows.error();
  if (rows->empty()) {
    return DbError{DbErrorKind::MissingColumn, db.file().string() + ": no Save1 row for " + std::string(name)};
  }
  auto read = ReadSave1Fields(rows->front(), db.file().string() + " Save1");
  if (!read) return read.error();
  c = std::move(read.value());
  return ReadItemRows(db, name, c);
}

void ShowSkillKeyLabels(Game& game) {
  for (int k = 1; k <= kSkillCount; ++k) {
    SetControlText(game, platform::Ui::ArrayName("Lsp", k), platform::Left(game.hero.M[static_cast<size_t>(k)], 2));
  }
}

void ShowBankLines(Game& game) {
  platform::Control* list = game.sys.ui ? game.ui().Find("BankList") : nullptr;
  if (list == nullptr) return;
  for (int i = kBankFirst; i <= kItemSlotCount; ++i) {
    const ItemRecord& item = game.hero.Items[static_cast<size_t>(i)];
    if (!item.IsEmpty()) list->SetItemText(i - kBankFirst, item.Name);
  }
}

void ApplyAccountMark(Game& game) {
  const std::string& mark = game.hero.M[static_cast<size_t>(kSkillSlotCount)];
  if (mark == "作弊") game.world.CheatAccount = true;
  if (mark == "专家") {
    game.world.ExpertMode = true;
    SetControlText(game, "Label17", "回到城镇（损失 10%经验、5%金钱）");
    SetControlText(game, "Label11", "原地复活（损失25%经验、20%金钱）");
  }
}

}  // namespace

std::string NameFromListLine(std::string_view line) {
  return platform::Trim(platform::Left(line, kListNameCharacters));
}

platform::DbResult<SavedCharacter> ReadSaveFile(const std::filesystem::path& file, std::string_view name) {
  if (file.empty()) return DbError{DbErrorKind::MissingFile, "no save file for " + std::string(name)};
  SavedCharacter c;
  DbStatus status = ReadSaveCopy(file, [&](const platform::Database& db) { return ReadSave(db, name, c); });
  if (status) return *status;
  return c;
}

void ApplyLoadedCharacter(Game& game, const SavedCharacter& c) {
  game.hero = c.hero;
  game.world.MainMap = c.MainMap;
  game.world.SubMap = c.SubMap;
  game.world.Facing = c.Facing;
  game.world.Action = ActionState::Stand;
  ShowSkillKeyLabels(game);
  ShowBankLines(game);
  ApplyAccountMark(game);
  RefreshForms(game);
  ShowOpenDifficulties(game);
  RefreshExperienceBar(game);
}

void LoadGame(Game& game, std::string_view list_line) {
  ShowControl(game, "MainMeun", false);
  const std::string name = NameFromListLine(list_line);
  auto read = ReadSaveFile(SaveFilePath(game, name), name);
  if (!read) {
    if (game.sys.ui) game.ui().MsgBox(kLoadFailureMessage);
    Shutdown(game);
  }
  ApplyLoadedCharacter(game, read.value());
  ShowDifficultyPanel(game);
}

}  // namespace realm
