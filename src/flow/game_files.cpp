/*
 * Tries each needed file in turn, logs a failing one and gathers its name, so that the player sees
 * a single message box at the end, or none when all can be read.
 */
#include "flow/game_files.h"

#include <string>
#include <string_view>

#include "core/game.h"
#include "items/game_databases.h"
#include "platform/log.h"
#include "platform/paths.h"
#include "platform/ui.h"

namespace realm {

namespace {

constexpr std::string_view kNeededFiles[] = {
    kItemDbPath, kMonsterDbPath, kNpcDbPath, kSaveTemplatePath, "\\Vud.dll", "\\date\\game.Mxx", "\\date\\game.dat",
};

}  // namespace

void ReportMissingGameFiles(Game& game) {
  std::string missing;
  for (std::string_view path : kNeededFiles) {
    const auto file = game.Path(path);
    if (platform::IsReadableFile(file)) continue;
    game.log().Write("missing or unreadable file " + file.string());
    // Drops the leading backslash: "\Vud.dll" is listed as "Vud.dll".
    missing += "\r\n" + std::string(path.substr(1));
  }
  if (missing.empty()) return;
  game.ui().MsgBox("以下游戏文件缺失或无法读取，游戏无法正常运行：" + missing);
}

}  // namespace realm
