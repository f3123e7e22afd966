#include "maps/minimap.h"

#include <cstdio>
#include <system_error>

#include "core/game.h"

namespace realm {

std::string MinimapPicturePath(int main_map, int sub_map) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "map\\%02d%02d.dat", main_map, sub_map);
  return buf;
}

void LoadMinimapPicture(Game& game) {
  const std::string path = MinimapPicturePath(game.world.MainMap, game.world.SubMap);
  std::error_code ec;
  const bool exists = std::filesystem::is_regular_file(game.Path(path), ec);
  game.map.Minimap.Picture = exists ? path : std::string();
}

void PlaceMinimap(Game& game) {
  game.map.Minimap.Left = 10 - 5 * game.world.ViewX;
  game.map.Minimap.Top = 10 - 5 * game.world.ViewY;
}

}  // namespace realm
