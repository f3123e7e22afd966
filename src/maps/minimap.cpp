#include "maps/minimap.h"

#include <cstdio>
#include <system_error>

#include "core/game.h"
#include "platform/ui.h"

namespace realm {

namespace {
platform::Control* MinimapImage(Game& game) {
  return game.sys.ui ? game.ui().Find("Iminimap") : nullptr;
}
}  // namespace

std::string MinimapPicturePath(int main_map, int sub_map) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "map\\%02d%02d.dat", main_map, sub_map);
  return buf;
}

void LoadMinimapPicture(Game& game) {
  const std::string path = MinimapPicturePath(game.world.MainMap, game.world.SubMap);
  const std::filesystem::path file = game.Path(path);
  std::error_code ec;
  const bool exists = std::filesystem::is_regular_file(file, ec);
  game.map.Minimap.Picture = exists ? path : std::string();
  if (platform::Control* image = MinimapImage(game)) {
    const platform::TextureId picture =
        exists ? game.ui().LoadPicture(file) : platform::TextureId::None;
    if (picture == platform::TextureId::None) {
      image->picture = platform::TextureId::None;
      image->Move(image->left, image->top, 0, 0);
    } else {
      image->SetPicture(picture, game.gfx());
    }
  }
}

void PlaceMinimap(Game& game) {
  game.map.Minimap.Left = 10 - 5 * game.world.ViewX;
  game.map.Minimap.Top = 10 - 5 * game.world.ViewY;
  if (platform::Control* image = MinimapImage(game))
    image->Move(game.map.Minimap.Left, game.map.Minimap.Top);
}

}  // namespace realm
