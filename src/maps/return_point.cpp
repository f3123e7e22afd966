/*
 * Checks the hero's return point, loads its main map and teleports the hero there, falling back to
 * the start village. The ranges can be tested at once, but the sub-map count is known only after
 * the main map is loaded. By then MainMap already matches, so TeleportHero only has to enter the
 * sub-map.
 */
#include "maps/return_point.h"

#include <string>

#include "core/screen_messages.h"
#include "core/game.h"
#include "core/map_grid.h"
#include "maps/teleport.h"
#include "platform/text.h"

namespace realm {

namespace {

constexpr int kMaxMainMap = 99, kMaxSubMap = 99;

// Overwrites the hero's own fields, so the replacement lasts beyond this entry.
void ResetReturnPoint(Game& game) {
  PlayerCharacter& h = game.hero;
  h.GoMain = kStartReturnMain;
  h.GoSub = kStartReturnSub;
  h.GoX = kStartReturnCell;
  h.GoY = kStartReturnCell;
  PostMessage(game, kReturnPointReset, 255, 0, 0);
}

}  // namespace

std::string ReturnPointLine(const PlayerCharacter& h) {
  return "#move " + platform::TwoDigits(h.GoMain) + platform::TwoDigits(h.GoSub) + " " + std::to_string(h.GoX) + " " +
         std::to_string(h.GoY);
}

bool ReturnPointInRange(const PlayerCharacter& hero) {
  return hero.GoMain >= 0 && hero.GoMain <= kMaxMainMap && hero.GoSub >= 1 && hero.GoSub <= kMaxSubMap &&
         OnGrid(hero.GoX, hero.GoY);
}

MapLoadResult EnterReturnPoint(Game& game) {
  if (!ReturnPointInRange(game.hero)) ResetReturnPoint(game);
  MapLoadResult loaded = LoadMainMap(game, game.hero.GoMain);
  // A map this world does not have is a bad point like any other; a damaged map is reported.
  if (!loaded.ok && loaded.no_such_map && game.hero.GoMain != kStartReturnMain) {
    // The start map is excluded above because a retry would only load the same missing map again.
    ResetReturnPoint(game);
    loaded = LoadMainMap(game, kStartReturnMain);
  }
  if (!loaded.ok) return loaded;
  if (game.hero.GoSub > game.map.SubMapCount) {
    // Must be read before the reset overwrites GoMain. A point on map 1 with too high a sub-map
    // needs no second load.
    const bool other_map = game.hero.GoMain != kStartReturnMain;
    ResetReturnPoint(game);
    if (other_map) {
      loaded = LoadMainMap(game, kStartReturnMain);
      if (!loaded.ok) return loaded;
    }
  }
  if (!TeleportHero(game, ReturnPointLine(game.hero))) {
    loaded.ok = false;
    loaded.error = "无法进入回城点";
  }
  return loaded;
}

}  // namespace realm
