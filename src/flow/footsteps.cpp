/*
 * Chooses a footstep sound by floor tile: the cell's layer text is parsed to a number and looked
 * up in a table of ranges, with a general sound for numbers in none of them.
 */
#include "flow/footsteps.h"

#include "audio/sound.h"
#include "core/game.h"
#include "platform/text.h"

namespace realm {
namespace {

struct TileRange {
  double first, last;
  std::string_view sound;
};
constexpr TileRange kFloors[] = {
    {16, 75, "Sound\\草地.wav"},   {96, 104, "Sound\\草地.wav"},  {106, 109, "Sound\\草地.wav"},
    {111, 114, "Sound\\草地.wav"}, {140, 155, "Sound\\砖地.wav"}, {160, 160, "Sound\\沼地.wav"},
    {165, 165, "Sound\\沼地.wav"}, {170, 170, "Sound\\沼地.wav"}, {175, 175, "Sound\\沼地.wav"},
    {200, 204, "Sound\\水地.wav"}, {214, 218, "Sound\\水地.wav"},
};

}  // namespace

std::string_view FootstepSoundFile(double tile) {
  // Both ends count: 104 is still grass, while 105 lies between two ranges and gets the general
  // sound.
  for (const TileRange& r : kFloors)
    if (tile >= r.first && tile <= r.last) return r.sound;
  return "Sound\\走.wav";
}

void FootstepSound(Game& game) {
  const WorldState& w = game.world;
  const std::string floor = game.map.LayerText(w.SubMap, ShownX(w), ShownY(w), 1);
  PlayWav(game, FootstepSoundFile(platform::Val(floor)));
}

}  // namespace realm
