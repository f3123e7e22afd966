/*
 * Sets up the drawing surfaces and the basic drawing operations that frames and full-screen
 * pictures share. StartRenderDevice creates the game screen surface and the floor buffer and hands
 * the screen to the GameScreen control. Drawing then follows one path: TargetGameScreen selects
 * that surface, DrawText and DrawTexture draw into the current target, and PresentGameScreen has
 * the toolkit show it.
 */
#include "render/render_device.h"

#include <algorithm>
#include <string>

#include "core/control_names.h"
#include "core/game.h"
#include "core/pass_controls.h"
#include "platform/clock.h"
#include "platform/fields.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "render/screen_cells.h"
#include "render/status_display.h"
#include "core/texture_store.h"

namespace realm {

namespace {

constexpr int kFormLeft = 39;
constexpr int kFormTop = 76;
constexpr int kGameScreenBoxWidth = 722;
constexpr int kGameScreenBoxHeight = 450;

void PlaceGameScreen(Game& game) {
  platform::Control* form = game.ui().Find(kMainForm);
  platform::Control* box = game.ui().Find(kGameScreen);
  if (form != nullptr) form->Move(kFormLeft, kFormTop);
  if (box == nullptr) return;
  box->Move(box->left, box->top, kGameScreenBoxWidth, kGameScreenBoxHeight);
  box->surface = game.textures.Screen;
  if (form != nullptr) {
    // The handler keeps a pointer to the box and a reference to the game, so both must live as
    // long as the form can paint. Visibility is tested at each paint, which leaves the messages
    // out while the game screen is hidden.
    form->on_paint_over = [&game, box] {
      if (box->ShownOnScreen()) DrawScreenMessages(game, box->ClientOrigin());
    };
  }
}

void CreateFloorBuffer(Game& game) {
  TextureStore& store = game.textures;
  store.FloorBuffer = game.gfx().CreateSurface(kFloorBufferWidth, kFloorBufferHeight);
  std::string bytes;
  // When the bitmap cannot be read the buffer still exists; just its first filling is left out.
  if (store.FloorBuffer != platform::SurfaceId::None &&
      platform::ReadWholeFile(game.Path("\\date\\Item\\1.bmp"), bytes)) {
    game.gfx().LoadSurface(store.FloorBuffer, bytes);
  }
}

}  // namespace

uint8_t ReadDisplayMemory(const Game& game) {
  std::string bytes;
  if (!platform::ReadWholeFile(game.Path("\\DisplayMemory.cfg"), bytes)) return 0;
  return ParseDisplayMemory(bytes);
}

uint8_t ParseDisplayMemory(std::string_view bytes) {
  platform::FieldReader reader(bytes);
  std::string first;
  if (!reader.Next(first)) return 0;
  const auto value = platform::CIntStrict(first);
  // The range is tested before the cast, which would otherwise turn 300 into 44.
  if (!value || *value < 0 || *value > 255) return 0;
  return static_cast<uint8_t>(*value);
}

void StartRenderDevice(Game& game) {
  game.random().Seed(game.clock().SecondsSinceMidnight());
  TextureStore& store = game.textures;
  // Surfaces are made on the first call; a later call keeps them but still reseeds the generator
  // and resets the state below.
  if (!store.DeviceStarted) {
    store.Screen = game.gfx().CreateSurface(kGameScreenWidth, kGameScreenHeight);
    CreateFloorBuffer(game);
    store.DeviceStarted = true;
  }
  // Comes after the surfaces are made, because it gives store.Screen to the control.
  PlaceGameScreen(game);
  KeepPassControls(game);
  game.world.Running = true;
  game.world.Paused = false;
  game.world.HeroTint = Rgba{};
  game.world.ObjectTint = Rgba{};
  game.combat.SpiritState = SpiritAction::Idle;
  game.combat.SpiritFrame = 1;
  store.DisplayMemoryMode = ReadDisplayMemory(game);
}

void DrawText(Game& game, std::string_view utf8, platform::Color colour, float x, float y) {
  game.gfx().DrawText(utf8, x, y, colour);
}

void DrawNameLabel(Game& game, std::string_view utf8, platform::Color colour, int x, int y) {
  // The frame strips of the 722-pixel wide form cover 6 pixels at its top and sides.
  constexpr int kSeenLeft = 6, kSeenTop = 6, kSeenRight = kGameScreenBoxWidth - 6;
  // A label whose cell is out of view keeps its place, so it does not stick to the edge.
  const bool cell_in_view =
      x + kCellWidth > kSeenLeft && x < kSeenRight && y + kCellHeight > kSeenTop && y < kGameScreenHeight;
  if (cell_in_view) {
    const int width = game.gfx().MeasureText(utf8).width;
    // The right limit is 716: a label 60 wide asked for at 700 moves to 656. The left limit is
    // applied last, so a label wider than the 710 seen pixels starts at 6 and runs past the right.
    x = std::max(kSeenLeft, std::min(x, kSeenRight - width));
    y = std::max(kSeenTop, y);
  }
  DrawText(game, utf8, colour, static_cast<float>(x), static_cast<float>(y));
}

void DrawTexture(Game& game, platform::TextureId texture, float x, float y, platform::Color colour,
                 std::optional<platform::Rect> source, float scale_x, float scale_y) {
  if (texture == platform::TextureId::None) return;
  platform::Sprite sprite;
  sprite.texture = texture;
  sprite.source = source;
  sprite.x = x;
  sprite.y = y;
  sprite.scale_x = scale_x;
  sprite.scale_y = scale_y;
  sprite.colour = colour;
  game.gfx().DrawSprite(sprite);
}

void TargetGameScreen(Game& game) { game.gfx().SetTarget(game.textures.Screen); }

void PresentGameScreen(Game& game) {
  game.ui().Render();  // the main window draws the screen messages above its panels
}

}  // namespace realm
