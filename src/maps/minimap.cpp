/*
 * Loads the picture of the current main map and sub-map into the minimap control and slides that
 * control as the view moves. Both steps write game.map.Minimap before they look for the control,
 * so the state is kept even when there is none. Loading leaves Left and Top alone; PlaceMinimap
 * sets them.
 */
#include "maps/minimap.h"

#include <cstdio>
#include <system_error>

#include "core/game.h"
#include "core/pass_controls.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace realm {

namespace {
platform::Control* MinimapImage(Game& game) { return MinimapControl(game); }

// The box stays black; the line says which file to look at.
void LogMinimapProblem(Game& game, const std::string& path, const char* what) {
  game.log().Write("minimap picture " + path + " " + what + "; the minimap stays empty");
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
  // With an error_code a failed check gives false instead of throwing, and is then logged as a
  // missing file.
  std::error_code ec;
  const bool exists = std::filesystem::is_regular_file(file, ec);
  platform::TextureId picture = platform::TextureId::None;
  if (exists) picture = game.ui().LoadPicture(file);
  const bool shown = exists && picture != platform::TextureId::None;
  game.map.Minimap.Picture = shown ? path : std::string();
  if (!exists) {
    LogMinimapProblem(game, path, "does not exist");
  } else if (!shown) {
    LogMinimapProblem(game, path, "cannot be read as a picture");
  }
  if (platform::Control* image = MinimapImage(game)) {
    if (picture == platform::TextureId::None) {
      image->picture = platform::TextureId::None;
      image->Move(image->left, image->top, 0, 0);
    } else {
      image->SetPicture(picture, game.gfx());
    }
  }
}

void PlaceMinimap(Game& game) {
  // A cell is 5 pixels wide. With the hero in column 28, ViewX is 20 and Left is 10 - 100 = -90,
  // so the hero's cell is drawn at -90 + 28 * 5 = 50.
  game.map.Minimap.Left = 10 - 5 * game.world.ViewX;
  game.map.Minimap.Top = 10 - 5 * game.world.ViewY;
  if (platform::Control* image = MinimapImage(game)) image->Move(game.map.Minimap.Left, game.map.Minimap.Top);
}

}  // namespace realm
