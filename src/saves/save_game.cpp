#include "saves/save_game.h"

#include <string>

#include "core/screen_messages.h"
#include "core/game.h"
#include "platform/log.h"
#include "saves/save_file.h"
#include "saves/save_preparation.h"

namespace realm {

SavedCharacter CurrentCharacter(const Game& game) {
  SavedCharacter c;
  c.hero = game.hero;
  c.hero.X = ShownX(game.world);
  c.hero.Y = ShownY(game.world);
  c.MainMap = game.world.MainMap;
  c.SubMap = game.world.SubMap;
  c.Facing = game.world.Facing;
  return c;
}

std::filesystem::path HeroSaveFile(const Game& game) {
  const CharacterFiles& files = game.character_files;
  if (!files.playing.empty() && files.playing_id == game.hero.ID) return files.playing;
  return SaveFilePath(game, game.hero.ID);
}

namespace {

// Why a save failed, in the player's words; the file is left as it was in every case.
std::string SaveFailureReason(const platform::DbError& error) {
  switch (error.kind) {
    case platform::DbErrorKind::MissingFile: return "存档文件不见了";
    case platform::DbErrorKind::NotADatabase: return "存档文件已损坏";
    case platform::DbErrorKind::MissingTable:
    case platform::DbErrorKind::MissingColumn:
    case platform::DbErrorKind::WrongKind: return "存档文件内容不完整";
    case platform::DbErrorKind::NotDataOnly: return "存档文件被人为修改，含有游戏不认识的内容";
    case platform::DbErrorKind::OverLimit: return "存档超出了大小限制";
    case platform::DbErrorKind::WriteFailed: return "存档文件夹无法写入";
    case platform::DbErrorKind::Failed: break;
  }
  return "存档文件无法读写";
}

}  // namespace

bool SaveGame(Game& game, const SaveCheckpoint& checkpoint) {
  // No character has been loaded: there is nothing to save and no file to save to.
  if (game.hero.ID.empty()) return false;
  EndUnsavedStates(game);
  const platform::DbStatus status = WriteSaveFile(HeroSaveFile(game), CurrentCharacter(game), SaveScope::Everything,
                                                  game.clock().LocalNow(), checkpoint);
  if (status) game.log().Write("saving failed: " + status->message);
  // Nothing is lost when writing fails, but the player must not believe the game was saved.
  PostMessage(game, status ? "存档失败！" + SaveFailureReason(*status) : "游戏已存档", 255, 0, 0);
  return !status;
}

bool SaveItemsOnly(Game& game, const SaveCheckpoint& checkpoint) {
  if (game.hero.ID.empty()) return false;
  const platform::DbStatus status = WriteSaveFile(HeroSaveFile(game), CurrentCharacter(game), SaveScope::ItemsOnly,
                                                  game.clock().LocalNow(), checkpoint);
  if (status) game.log().Write("saving the items failed: " + status->message);
  return !status;
}

}  // namespace realm
