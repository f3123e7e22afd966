/*
 * Turns monster frames, object texts and digits into textures at the pixels the frame's passes
 * give, with interface and digit numbers out of range ending as None, which DrawTexture skips.
 */
#include "render/draw_sprites.h"

#include "core/game.h"
#include "platform/text.h"
#include "render/render_device.h"
#include "render/texture_loading.h"

namespace realm {

void DrawMonsterSprite(Game& game, int picture, int frame, int x, int y, platform::Color colour) {
  const SpriteOffset offset = MonsterOffset(game.textures, frame, picture);
  // Tested before MonsterTexture is called, so a frame without an offset asks for no image.
  if (!offset.present) return;
  DrawTexture(game, MonsterTexture(game, picture, frame), static_cast<float>(x + offset.x),
              static_cast<float>(y + offset.y), colour);
}

void DrawLayerObject(Game& game, const std::string& object, int x, int y) {
  if (object.empty()) return;
  const char first = object.front();
  if (first < '1' || first > '4') return;
  // For the text "20153" the pack is 2 and the image 153.
  const long long image = platform::ValInt(platform::Right(object, 4));
  DrawTexture(game, ObjectTexture(game, first - '0', image), static_cast<float>(x), static_cast<float>(y),
              ToColor(game.world.ObjectTint));
}

platform::TextureId InterfaceTexture(const Game& game, int record) {
  if (record < 9 || record > 15) return platform::TextureId::None;
  return game.textures.Interface[record].id;
}

platform::TextureId DigitTexture(const Game& game, int digit) {
  if (digit < 0 || digit >= kDigitImages) return platform::TextureId::None;
  return game.textures.Digits[digit].id;
}

int BarWidth(int hp, int max, int full) {
  if (max <= 0) return 0;
  // Dividing as double keeps the fraction: 37 of 50 on a bar 30 wide gives 22.2, so 22, where
  // whole-number division would give 0.
  return static_cast<int>(platform::Nearest(static_cast<double>(hp) / max * full));
}

}  // namespace realm
