#include "flow/quit_question.h"

#include "core/game.h"
#include "core/shutdown.h"
#include "platform/ui.h"
#include "saves/save_game.h"

namespace realm {
namespace {

constexpr const char* kQuestion = "确实要退出游戏吗？";

// Only a living hero in a started game has progress worth offering to keep, and not while a
// main map is half loaded.
bool ProgressToKeep(const Game& game) {
  return game.world.DifficultyChosen && game.hero.HP > 0 && !game.world.MapLoading;
}

}  // namespace

void AskQuit(Game& game) {
  platform::Ui& ui = game.ui();
  if (!ProgressToKeep(game)) {
    if (ui.MsgBox(kQuestion, platform::MsgButtons::OkCancel) == platform::MsgResult::Ok) Shutdown(game);
    return;
  }
  const platform::MsgResult answer =
      ui.MsgBox(kQuestion, platform::MsgButtons::YesNoCancel, {}, {"存档并退出", "直接退出", "取消"});
  using platform::MsgResult;
  // 存档并退出 ends only once the save is written: a failed one leaves its message in play.
  if (answer == MsgResult::Yes && !SaveGame(game)) return;
  if (answer == MsgResult::Yes || answer == MsgResult::No) Shutdown(game);
}

}  // namespace realm
