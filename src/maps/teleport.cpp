/*
 * Parses a teleport line, moves the view to the target cell and changes the main map or sub-map
 * when asked. Bad input is refused before anything changes; only a failed load needs the old view
 * put back. A four-digit target enters its sub-map afresh even when the hero is already there,
 * while ME moves just the view.
 */
#include "maps/teleport.h"

#include <cctype>

#include "core/cell_effects.h"
#include "core/screen_messages.h"
#include "core/game.h"
#include "core/map_grid.h"
#include "maps/map_loading.h"
#include "maps/minimap.h"
#include "maps/sub_map_entry.h"
#include "platform/text.h"
#include "core/script_words.h"

namespace realm {

namespace {

constexpr int kTeleportSparkle = 10;

std::string UpperAscii(std::string s) {
  // The cast matters because toupper is undefined for negative values, which bytes of non-ASCII
  // text can be.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

int WholeNumber(std::string_view s) {
  const long long v = platform::IntFloor(platform::Val(s));
  // Far outside the grid either way; keeps the arithmetic below in range.
  if (v < -100000) return -100000;
  if (v > 100000) return 100000;
  return static_cast<int>(v);
}

bool FourDigits(std::string_view t) {
  if (t.size() != 4) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

bool Refuse(Game& game, std::string_view why) {
  PostMessage(game, why, 255, 0, 0);
  return false;
}

// Runs after the sub-map's entry script, so the minimap follows the view even if that script moved
// it.
void FinishTeleport(Game& game) {
  PlaceMinimap(game);
  StartCellEffect(game, kTeleportSparkle, 8, 8, 0);
}

}  // namespace

bool TeleportHero(Game& game, std::string_view command) {
  const std::string target = UpperAscii(ScriptWord(command, 1));
  const int x = WholeNumber(ScriptWord(command, 2));
  const int y = WholeNumber(ScriptWord(command, 3));
  if (!OnGrid(x, y)) return Refuse(game, "传送失败：目标位置不在地图内");

  if (target.starts_with("ME")) {
    // The hero stands 8 cells into the view, so x = 30 gives ViewX 22.
    game.world.ViewX = x - 8;
    game.world.ViewY = y - 8;
    FinishTeleport(game);
    return true;
  }

  if (!FourDigits(target)) return Refuse(game, "传送失败：地图编号错误");
  const int n = (target[0] - '0') * 10 + (target[1] - '0');
  const int s = (target[2] - '0') * 10 + (target[3] - '0');
  if (s < 1) return Refuse(game, "传送失败：地图编号错误");
  // The count describes the loaded main map only; for another one LoadMainMapWith makes this
  // check.
  if (n == game.world.MainMap && s > game.map.SubMapCount) return Refuse(game, "传送失败：子地图不存在");

  const int old_x = game.world.ViewX;
  const int old_y = game.world.ViewY;
  // Set before the sub-map is entered, because its script may teleport again and a later write
  // would undo that.
  game.world.ViewX = x - 8;
  game.world.ViewY = y - 8;
  if (n != game.world.MainMap) {
    const MapLoadResult loaded = LoadMainMapWith(game, n, s);
    if (!loaded.ok) {
      game.world.ViewX = old_x;
      game.world.ViewY = old_y;
      return Refuse(game, "传送失败：" + loaded.error);
    }
  }
  EnterSubMap(game, s);
  FinishTeleport(game);
  return true;
}

std::optional<std::string> TeleportCommandFromCode(std::string_view code) {
  // Requiring 12 bytes as well as 12 characters keeps the cuts below on character boundaries.
  // 010200300040 becomes #MOVE 0102 0030 0040.
  if (platform::CharCount(code) != 12 || code.size() != 12) return std::nullopt;
  return "#MOVE " + std::string(code.substr(0, 4)) + " " + std::string(code.substr(4, 4)) + " " +
         std::string(code.substr(8, 4));
}

}  // namespace realm
