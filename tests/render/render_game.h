#pragma once
// A game on headless drawing services in a scratch program folder, with a small map on which
// the frame tests place the hero, monsters, an NPC and items.
#include <filesystem>
#include <memory>
#include <string>

#include "core/game.h"
#include "platform/ui.h"
#include "support/headless_game.h"
#include "support/scratch_folder.h"

namespace rendertest {

using testsupport::ScratchFolder;

struct RenderGame : testsupport::HeadlessGame {
  // The game screen's pixels as drawn so far.
  platform::Image Screen();
  // Messages and questions shown so far.
  const std::vector<platform::ModalRecord>& Modals() { return ui->ModalHistory(); }
};

// Writes the drawing world, starts the render device, loads the shared images and sets up a
// 30 x 30 sub-map 1 "测试地图" with floor tile 1 everywhere, the view at (10, 10), a living hero
// of body form 1 and weapon 1 (HP 50/100, Mp 20/40) and monster kind 1 (picture 1, Hp 100,
// "鸡"). Nothing stands on the map yet.
void SetUpDrawingScene(RenderGame& r);

// Puts a monster of kind 1 into slot `slot` on grid cell (x, y), standing, full tint.
void PlaceMonster(realm::Game& game, int slot, int x, int y);

// Runs `f` on a game still running; true when it ended the game (called Shutdown).
template <typename F>
bool EndsTheGame(const realm::Game& game, F f) {
  const bool ended_before = game.world.ShutdownRequested;
  f();
  return !ended_before && game.world.ShutdownRequested;
}

// Colour of a pixel of an image as an opaque worldgen colour, for comparing with the world's.
bool SameColour(const platform::Color& pixel, int r, int g, int b);

}  // namespace rendertest
