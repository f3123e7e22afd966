/*
 * Draws the status layer over a finished frame and the message lines over the panels.
 * DrawStatusDisplay runs the parts in a fixed order, reading the hero, the world state and the
 * combat lists, and turns their values into source rectangles, positions and alphas for
 * DrawTexture and DrawText. Drawing also advances state: the rise of the floating numbers, the
 * ticks left of the target bar and the alpha of the flash all move by one step per call, so a
 * second call in one frame would run them at double speed.
 */
#include "render/status_display.h"

#include <string>

#include "core/game.h"
#include "platform/text.h"
#include "render/draw_sprites.h"
#include "render/render_device.h"
#include "render/screen_cells.h"

namespace realm {

namespace {

using platform::Color;
using platform::kWhite;

// The digit images 0 to 9 stand under their own value, and MISS follows them as number 10.
constexpr int kMissImage = 10;
constexpr int kMessageLeft = 15, kMessageTop = 60, kMessagePitch = 16;
constexpr Color kDarkBand{0, 0, 0, 210};
constexpr Color kLightBand{235, 232, 224, 220};

// A band that sets the text off: light under dark letters (the shop's blue, a red warning),
// dark under bright ones.
Color MessageBand(uint8_t r, uint8_t g, uint8_t b) {
  // The weights add up to 10000, so the result stays within 0..255. Pure blue gives 18 and pure
  // red 54, which take the light band; pure green gives 182 and takes the dark one.
  const int luminance = (2126 * r + 7152 * g + 722 * b) / 10000;
  return luminance < 100 ? kLightBand : kDarkBand;
}

// The full orb is the share of Ex in Level * Level * 10, revealed from the bottom up over the
// empty one. At level 3 with Ex 30, needed is 90, y is 59 - 13 = 46 and top is 26, so the lowest
// 13 rows land exactly where they lie in the picture beneath.
void DrawOrb(Game& game) {
  if (game.world.CheatAccount) return;
  DrawTexture(game, InterfaceTexture(game, 9), 20, 20);
  const PlayerCharacter& hero = game.hero;
  const double needed = static_cast<double>(hero.Level) * hero.Level * 10;
  if (needed <= 0) return;  // a level of 0 has no progress to show
  const double y = 59 - 39 * static_cast<double>(hero.Ex) / needed;
  const int top = static_cast<int>(platform::Nearest(y - 20));
  DrawTexture(game, InterfaceTexture(game, 10), 20, static_cast<float>(y), kWhite, platform::Rect{0, top, 39, 39});
}

// A full bar is 100 pixels wide, so the width is the percentage: 45 of 60 gives 75. A max of 0
// would divide by zero and is left out; a value of 0 or less draws nothing.
void DrawBar(Game& game, int record, float y, int value, int max) {
  if (max <= 0) return;
  const int w = static_cast<int>(platform::Nearest(value * 100.0 / max));
  if (w > 0) DrawTexture(game, InterfaceTexture(game, record), 75, y, kWhite, platform::Rect{0, 0, w, 10});
}

void DrawBars(Game& game) {
  const PlayerCharacter& hero = game.hero;
  DrawBar(game, 11, 27, hero.HP, hero.HpMax);
  DrawText(game, std::to_string(hero.HP) + "/" + std::to_string(hero.HpMax), Opaque(0, 0, 255), 103, 26);
  DrawBar(game, 12, 43, hero.Mp, hero.MpMax);
  DrawText(game, std::to_string(hero.Mp) + "/" + std::to_string(hero.MpMax), Opaque(255, 0, 0), 103, 42);
}

// The fade starts from full strength without a jump: rise 100 still gives 255, 110 gives 155 and
// 120 gives 55. The clamp holds the result at 0 from rise 126 on.
uint8_t FloatingAlpha(int rise) { return rise <= 99 ? 255 : ClampByte(1255 - 10 * rise); }

void DrawFloatingNumber(Game& game, const FloatingText& t) {
  const WorldState& w = game.world;
  const int x = kCellWidth * (t.X - w.ViewX) + w.ScrollX;
  // Subtracting Rise moves the number up the screen while it stays tied to its map cell as the
  // view scrolls.
  const float y = static_cast<float>(kCellHeight * (t.Y - w.ViewY) + w.ScrollY - t.Rise);
  const uint8_t alpha = FloatingAlpha(t.Rise);
  if (t.Text == "MISS") {
    DrawTexture(game, DigitTexture(game, kMissImage), static_cast<float>(x), y, Color{255, 255, 255, alpha});
    return;
  }
  const Color colour{t.R, t.G, t.B, alpha};
  const int count = platform::CharCount(t.Text);
  for (int m = 1; m <= count; ++m) {
    // Characters count from 1, so "25" puts its 2 at x + 10 and its 5 at x + 20.
    const int digit = platform::ValInt(platform::Mid(t.Text, m, 1));
    DrawTexture(game, DigitTexture(game, digit), static_cast<float>(x + 10 * m), y, colour);
  }
}

void DrawTargetBar(Game& game) {
  WorldState& w = game.world;
  if (game.options.ShowAllMonsterHp || w.TargetBarTicks <= 0) return;
  // The tick is spent before the target is checked, so the bar runs out even when the slot no
  // longer holds a known monster.
  w.TargetBarTicks -= 1;
  DrawTexture(game, InterfaceTexture(game, 15), 240, 15, Opaque(0, 0, 255));
  if (w.TargetSlot < 1 || w.TargetSlot > kMaxMonsterSlots) return;
  const MonsterSlot& slot = game.map.Slots[w.TargetSlot];
  const MonsterKind* kind = game.tables.Kind(slot.Kind);
  if (kind == nullptr) return;
  const int width = BarWidth(slot.Hp, kind->Hp, 230);
  if (width > 0) DrawTexture(game, InterfaceTexture(game, 15), 240, 15, kWhite, platform::Rect{0, 0, width, 22});
  std::string name = kind->MonName;
  // Short names are padded on the left to four characters, which moves them towards the middle of
  // the bar. The count is in characters, not bytes.
  for (int n = platform::CharCount(name); n < 4; ++n) name.insert(0, " ");
  DrawText(game, name, kWhite, 330, 20);
}

void DrawFlash(Game& game) {
  WorldState& w = game.world;
  // Modes 1 and 2 pulse: from 48 the alpha falls by 2 per frame to 4, then jumps back to 48. Other
  // modes except 0 keep the alpha they were given.
  if (w.FlashMode == 1 || w.FlashMode == 2) w.FlashAlpha = w.FlashAlpha < 5 ? 48 : w.FlashAlpha - 2;
  if (w.FlashMode == 0) return;
  const Color colour{w.FlashColour.r, w.FlashColour.g, w.FlashColour.b, w.FlashAlpha};
  DrawTexture(game, game.textures.ScreenOverlay.id, 0, 0, colour, std::nullopt, 360, 220);
}

}  // namespace

std::string PositionLine(const Game& game) {
  const WorldState& w = game.world;
  std::string name;
  // Without a valid sub-map the name stays empty, and the line still shows the coordinates.
  if (ValidSubMap(w.SubMap)) name = game.map.SubMapName[w.SubMap];
  return name + " (" + std::to_string(ShownX(w)) + "," + std::to_string(ShownY(w)) + ")";
}

void DrawFloatingNumbers(Game& game) {
  for (int i = 1; i <= kFloatingTextCount; ++i) {
    FloatingText& t = game.combat.FloatingTexts[i];
    if (t.Rise <= 0) continue;
    t.Rise += 2;
    DrawFloatingNumber(game, t);
    // Rise 0 marks a free entry, so resetting it ends the number; one that starts at 1 is last
    // drawn at 121.
    if (t.Rise > 120) t = FloatingText{};
  }
}

void DrawScreenMessages(Game& game, platform::Point origin) {
  platform::Gfx& gfx = game.gfx();
  for (int l = 1; l <= kScreenMessageCount; ++l) {
    const ScreenMessage& m = game.combat.Messages[l];
    if (m.Life <= 0) continue;
    // The row belongs to the slot and not to the order of arrival, so a message does not move when
    // one above it ends.
    const int x = origin.x + kMessageLeft, y = origin.y + kMessageTop + kMessagePitch * l;
    // The band under the line keeps it readable over the ground and over panels alike.
    const platform::Size size = gfx.MeasureText(m.Text);
    gfx.FillRect(platform::RectXYWH(x - 2, y, size.width + 4, size.height), MessageBand(m.R, m.G, m.B));
    DrawText(game, m.Text, Opaque(m.R, m.G, m.B), static_cast<float>(x), static_cast<float>(y));
  }
}

void DrawStatusDisplay(Game& game) {
  DrawOrb(game);
  DrawBars(game);
  DrawText(game, std::to_string(game.world.Fps), Opaque(255, 0, 0), 8, 8);
  if (game.options.ShowDamageNumbers) DrawFloatingNumbers(game);
  DrawText(game, PositionLine(game), kWhite, 14, 384);
  DrawTargetBar(game);
  DrawFlash(game);
}

}  // namespace realm
