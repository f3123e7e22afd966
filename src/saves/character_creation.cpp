/*
 * Creates a character from the entries of the creation screen. OnCreateCharacter reads the name,
 * class and difficulty, CreationRefusal answers with a message when they will not do, and
 * CreateCharacterFile then checks the paths and has BuildFile open the template in memory, add the
 * rows and write the result. Nothing is written to the target until all rows are in, so a failure
 * on the way leaves no half-made save. A DbStatus that holds a value is an error; an empty one
 * means success.
 */
#include "saves/character_creation.h"

#include <cerrno>
#include <map>
#include <system_error>
#include <variant>
#include <vector>

#include "audio/sound.h"
#include "core/control_names.h"
#include "core/game.h"
#include "items/character_classes.h"
#include "items/game_databases.h"
#include "core/player_character.h"
#include "items/wrapped_database.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "saves/character_list.h"
#include "saves/load_game.h"
#include "saves/save_columns.h"
#include "saves/save_file.h"

namespace realm {

namespace {

namespace fs = std::filesystem;
using platform::DbError;
using platform::DbErrorKind;
using platform::DbField;
using platform::DbStatus;

// Used for the current position and for the GoMain, GoSub, GoX and GoY columns alike, so both
// begin at cell (13, 13) of map 1, sub-map 1.
constexpr int kStartMap = 1, kStartSub = 1, kStartCell = 13;
constexpr int kClothesSlot = 5;

// Whole numbers are stored as int64_t, the same alternative StartingItems looks for when it reads
// a slot number.
platform::DbValue Whole(int v) { return static_cast<int64_t>(v); }

bool Listed(Game& game, std::string_view name) {
  const platform::Control* list = game.ui().Find(kCharacterList);
  // Without the list control no name counts as listed; CreationRefusal still asks SaveExists.
  if (list == nullptr) return false;
  for (const std::string& line : list->Items()) {
    if (NameFromListLine(line) == name) return true;
  }
  return false;
}

// A file of that name in any letter case: the game finds files without regard to case, so a
// second character "ab" would overwrite "AB".
bool SaveExists(const Game& game, std::string_view name) {
  std::error_code ec;
  const fs::path file = SaveFilePath(game, name);
  // An empty path means the name cannot be a save name, which is not the same as a taken one. With
  // the error code, a failed lookup gives false and does not throw.
  return !file.empty() && fs::exists(file, ec);
}

std::vector<DbField> CharacterRow(std::string_view name, std::string_view zhiye, bool expert) {
  PlayerCharacter h;
  // The result is not checked here: on the way from OnCreateCharacter, CreationRefusal has already
  // turned away a class this call does not know.
  ApplyClassStartingValues(h, zhiye);
  std::vector<DbField> f{{"ID", std::string(name)},
                         {"ZhiYe", std::string(zhiye)},
                         {"MainMap", Whole(kStartMap)},
                         {"SubMap", Whole(kStartSub)},
                         {"X", Whole(kStartCell)},
                         {"Y", Whole(kStartCell)},
                         {"GoMain", Whole(kStartMap)},
                         {"GoSub", Whole(kStartSub)},
                         {"GoX", Whole(kStartCell)},
                         {"GoY", Whole(kStartCell)},
                         {"M20", std::string(expert ? "专家" : "普通")}};
  const std::pair<const char*, int> values[] = {
      {"HP", h.HP},
      {"HpMax", h.HpMax},
      {"Mp", h.Mp},
      {"MpMax", h.MpMax},
      {"Dc", h.Dc},
      {"DcMax", h.DcMax},
      {"Mc", h.Mc},
      {"McMax", h.McMax},
      {"Df", h.Df},
      {"DfMax", h.DfMax},
      {"Mf", h.Mf},
      {"MfMax", h.MfMax},
      {"Heavy", h.Heavy},
      {"Acc", h.Acc},
      {"Nb", h.Nb},
      {"DcSpeed", h.DcSpeed},
      {"Level", h.Level},
      {"Ex", h.Ex},
      {"LevelPoint", h.LevelPoint},
      {"SpPoint", h.SpPoint},
      {"Direction", kStartFacing},
      {"Money", h.Money},
  };
  for (const auto& [column, value] : values) f.emplace_back(column, Whole(value));
  // Every event flag gets its own column, from Et1 up to the last, and starts at 0.
  for (int i = 1; i <= kEventFlagCount; ++i) f.emplace_back("Et" + std::to_string(i), Whole(0));
  return f;
}

// The template's own item rows (an empty ID) by slot: what a new character starts with there,
// such as potions on the belt.
std::map<int64_t, std::vector<DbField>> StartingItems(platform::Database& db) {
  std::map<int64_t, std::vector<DbField>> by_slot;
  auto rows = db.Select(kSave2Table, {{"ID", std::string()}});
  // A failed query is not an error: the character is then made without the template's extra items.
  if (!rows) return by_slot;
  for (const platform::DbRow& row : *rows) {
    const platform::DbValue* no = row.Find("No");
    // A row without a whole slot number cannot be placed and is skipped.
    if (no == nullptr || !std::holds_alternative<int64_t>(*no)) continue;
    std::vector<DbField> fields;
    // ID and No are left out in any letter case because ItemRow writes its own; copied along, they
    // would stand twice in the new row.
    for (const DbField& field : row.fields())
      if (const std::string column = platform::AsciiLowered(field.first); column != "id" && column != "no")
        fields.push_back(field);
    // If two template rows name the same slot, the later one wins.
    by_slot[std::get<int64_t>(*no)] = std::move(fields);
  }
  return by_slot;
}

// Slot 5 always gets the cloth garment, whatever the template holds for it. Other slots take the
// template's fields if there are any; otherwise the row has only ID and No, an empty slot.
std::vector<DbField> ItemRow(std::string_view name, int no, const std::map<int64_t, std::vector<DbField>>& starting) {
  std::vector<DbField> f{{"ID", std::string(name)}, {"No", Whole(no)}};
  if (no != kClothesSlot) {
    if (auto it = starting.find(no); it != starting.end()) f.insert(f.end(), it->second.begin(), it->second.end());
    return f;
  }
  const std::pair<const char*, int> clothes[] = {{"Type", 12}, {"Pic1", 32},  {"Pic2", 1},
                                                 {"DfMax", 1}, {"Weight", 3}, {"Money", 65}};
  f.emplace_back("Name", std::string("布衣"));
  f.emplace_back("Type2", std::string("衣"));
  for (const auto& [column, value] : clothes) f.emplace_back(column, Whole(value));
  return f;
}

DbStatus AddRows(platform::Database& db, std::string_view name, std::string_view zhiye, bool expert) {
  if (DbStatus s = db.Begin()) return s;
  // Leaving before Commit is enough on an error: the database is a copy in memory, and BuildFile
  // gives up without writing it.
  if (auto added = db.Insert(kSave1Table, CharacterRow(name, zhiye, expert)); !added) return added.error();
  const auto starting = StartingItems(db);
  // Each slot gets a row, also an empty one, so the save holds the full set from 1 to
  // kItemSlotCount.
  for (int no = 1; no <= kItemSlotCount; ++no) {
    if (auto added = db.Insert(kSave2Table, ItemRow(name, no, starting)); !added) return added.error();
  }
  return db.Commit();
}

// The template is read, filled in memory and written once as the finished, wrapped save.
DbStatus BuildFile(const fs::path& template_file, const fs::path& target, std::string_view name, std::string_view zhiye,
                   bool expert) {
  std::string bytes;
  // A template above the size limit is treated like an unreadable one, before any attempt to open
  // it as a database.
  if (!platform::ReadWholeFile(template_file, bytes) || bytes.size() > kMaxDatabaseFileBytes) {
    return DbError{DbErrorKind::Failed, template_file.string() + ": cannot be read"};
  }
  auto db = OpenDatabaseBytes(bytes, template_file, false);
  if (!db) return db.error();
  // Checked before the rows go in, so a template without the save tables fails here and not
  // halfway through the inserts.
  if (DbStatus s = RequireSaveTables(*db)) return s;
  if (DbStatus s = AddRows(*db, name, zhiye, expert)) return s;
  auto wrapped = WrappedDatabaseBytes(*db);
  if (!wrapped) return wrapped.error();
  // Cleared first, so the code handed to WriteFailure cannot be left over from an earlier call.
  errno = 0;
  if (!platform::WriteFileAtomic(target, *wrapped)) return WriteFailure(target, errno);
  return std::nullopt;
}

// Why a new save could not be made, in the player's words.
std::string CreationFailureReason(const platform::DbError& error) {
  if (error.kind == DbErrorKind::WriteFailed) return "存档文件夹无法写入";
  return "存档模板date\\Sk.dat缺失或损坏";
}

void ShowRefusal(Game& game, const std::string& text) { game.ui().MsgBox(text); }

// A missing control reads as empty text, which for the name leads to the ordinary refusal of an
// empty name.
std::string ControlText(Game& game, std::string_view name) {
  const platform::Control* c = game.ui().Find(name);
  return c ? c->text : std::string();
}

// A missing box counts as not ticked, so the character is an ordinary one.
bool Ticked(Game& game, std::string_view name) {
  const platform::Control* c = game.ui().Find(name);
  return c && c->Checked();
}

}  // namespace

std::optional<std::string> CreationRefusal(Game& game, std::string_view name, std::string_view zhiye) {
  if (name.empty()) return "角色名称不能为空！";
  // A Chinese character takes two bytes in GBK, so an odd length shows a single-byte character:
  // "李a" has 3 bytes. "李ab" has 4 and passes this half, which leaves it to IsSafeCharacterName.
  if (platform::GbkByteLength(name) % 2 != 0 || !IsSafeCharacterName(name)) return "角色名只能用中文";
  if (Listed(game, name) || SaveExists(game, name)) return "这个角色已经存在";
  // A throwaway character: only the answer whether the class is known matters here, and the values
  // are worked out again in CharacterRow.
  PlayerCharacter probe;
  if (!ApplyClassStartingValues(probe, zhiye)) return "请选择一个职业";
  return std::nullopt;
}

DbStatus CreateCharacterFile(const Game& game, std::string_view name, std::string_view zhiye, bool expert) {
  const fs::path target = SaveFilePath(game, name);
  if (target.empty()) return DbError{DbErrorKind::Failed, "not a save name: " + std::string(name)};
  std::error_code ec;
  // Asked again although CreationRefusal looked already, because this function can be called by
  // itself and must not replace an existing save.
  if (fs::exists(target, ec)) return DbError{DbErrorKind::Failed, target.string() + ": already exists"};
  const fs::path template_file = game.Path(kSaveTemplatePath);
  if (!fs::is_regular_file(template_file, ec)) {
    return DbError{DbErrorKind::MissingFile, template_file.string() + ": no such file"};
  }
  fs::create_directories(target.parent_path(), ec);
  // The earlier calls share ec, but each one resets it, so this tests only the creation of the
  // folder.
  if (ec) return DbError{DbErrorKind::WriteFailed, target.parent_path().string() + ": " + ec.message()};
  return BuildFile(template_file, target, name, zhiye, expert);
}

void OnCreateCharacter(Game& game) {
  PlayWav(game, "Sound\\按键1.wav");
  const std::string name = ControlText(game, "ID");
  const std::string zhiye = ControlText(game, "Cb");
  if (auto refusal = CreationRefusal(game, name, zhiye)) return ShowRefusal(game, *refusal);
  if (DbStatus s = CreateCharacterFile(game, name, zhiye, Ticked(game, "Lzj"))) {
    // Not one of the game's own refusals: the folder or the template is missing or broken.
    game.log().Write("creating " + name + " failed: " + s->message);
    return ShowRefusal(game, "无法建立存档文件：" + CreationFailureReason(*s));
  }
  // Reached only after the save has been written; a refusal or a failure leaves the list as it
  // was.
  ListCharacters(game);
}

}  // namespace realm
