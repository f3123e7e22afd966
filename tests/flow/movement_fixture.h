#pragma once
// A headless game on a loaded 200 x 200 sub-map with the hero at grid cell (18, 18), the main
// window's game screen wired to the hero's input, and helpers to drive it through the toolkit.
#include <gtest/gtest.h>

#include <string>

#include "core/game.h"
#include "flow/hero_input.h"
#include "flow/hero_tick.h"
#include "support/headless_game.h"

namespace movement_test {

class MovementTest : public ::testing::Test {
 protected:
  static constexpr int kViewX = 10, kViewY = 10;  // hero on grid cell (18, 18)

  MovementTest() {
    realm::MapGrid& map = game().map;
    map.SubMapCount = 1;
    map.SubMapWidth[1] = map.SubMapHeight[1] = 200;
    realm::WorldState& w = game().world;
    w.MainMap = 1;
    w.SubMap = 1;
    w.ViewX = kViewX;
    w.ViewY = kViewY;
    game().hero.HP = game().hero.HpMax = 50;
    platform::Control& form = h.ui->AddForm("Form1", "", 39, 76, 722, 448);
    form.visible = true;
    h.ui->Add(form, platform::ControlKind::Panel, "GameScreen", 0, 0, 722, 450);
    realm::AttachHeroInput(game());
  }

  realm::Game& game() { return h.game; }
  realm::WorldState& world() { return h.game.world; }

  // Window pixel at the centre of screen cell (col, row) of the game screen.
  platform::Point CellPixel(int col, int row) {
    const platform::Rect r = h.ui->Get("GameScreen").ScreenRect();
    return {r.left + 48 * col + 24, r.top + 32 * row + 16};
  }
  void MoveMouseTo(int col, int row) {
    const platform::Point p = CellPixel(col, row);
    h.window->PushMouseMove(p.x, p.y);
    h.ui->DispatchEvents();
  }
  void PressAt(int col, int row, platform::MouseButton button = platform::MouseButton::Left) {
    MoveMouseTo(col, row);
    const platform::Point p = CellPixel(col, row);
    h.window->PushMouseDown(p.x, p.y, button);
    h.ui->DispatchEvents();
  }
  void ReleaseAt(int col, int row, platform::MouseButton button = platform::MouseButton::Left) {
    const platform::Point p = CellPixel(col, row);
    h.window->PushMouseUp(p.x, p.y, button);
    h.ui->DispatchEvents();
  }
  void PressKey(platform::Key key) {
    h.window->PushKeyPress(key);
    h.ui->DispatchEvents();
  }
  void Passes(int n) {
    for (int i = 0; i < n; ++i) realm::HeroTick(game());
  }
  // Blocks a cell in the map file and in the working grid.
  void Block(int x, int y, realm::OccupancyCode code = realm::OccupancyCode::Blocked()) {
    game().map.SetBlocking(1, x, y, code);
    game().map.SetOccupancy(x, y, code);
  }
  // Writes a wave file for each game sound the tests listen for.
  void WriteSounds(std::initializer_list<const char*> names) {
    for (const char* n : names) testsupport::WriteTestWave(h.folder.path() / "Sound" / n);
  }
  // Names (file names only) of the sounds played on the wave channel, in order.
  std::vector<std::string> WavNames() const {
    std::vector<std::string> out;
    for (const auto& p : h.audio->WavsPlayed()) out.push_back(p.filename().string());
    return out;
  }

  testsupport::HeadlessGame h;
};

}  // namespace movement_test
