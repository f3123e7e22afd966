// The frame: floor buffer and draw window, the order that puts the hero on top, ground items,
// floating numbers, the set glow, the status display and the cell effects.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/cell_effects.h"
#include "core/floating_text.h"
#include "core/screen_messages.h"
#include "core/game.h"
#include "flow/main_window.h"
#include "platform/ui.h"
#include "render/render_device.h"
#include "render/cell_effect_drawing.h"
#include "render/draw_frame.h"
#include "render/draw_window.h"
#include "render/screen_cells.h"
#include "render/set_glow.h"
#include "render/status_display.h"
#include "render/texture_loading.h"
#include "render_game.h"
#include "support/pack_fixtures.h"

namespace {

using platform::GfxCall;
using platform::GfxOp;
using platform::TextureId;
using rendertest::RenderGame;
using rendertest::SameColour;
namespace colours = testsupport::colours;

// Only red, green and blue go into the comparison; the alpha of `c` is not passed on.
bool Is(const platform::Color& pixel, worldgen::Rgba c) { return SameColour(pixel, c.r, c.g, c.b); }

// Keeps the order of drawing, so index 0 is the sprite drawn first. Copies made with
// StretchSurface, such as floor tiles, are left out. The result holds copies of the calls, so it
// stays usable after the next Frame() clears the record.
std::vector<GfxCall> SpritesOf(const platform::NullGfx& gfx, TextureId texture) {
  std::vector<GfxCall> out;
  for (const GfxCall& call : gfx.Calls()) {
    if (call.op == GfxOp::Sprite && call.texture == texture) out.push_back(call);
  }
  return out;
}

// Index of the first recorded call matching `pred`, or -1.
template <typename Pred>
int FirstCall(const platform::NullGfx& gfx, Pred pred) {
  const auto& calls = gfx.Calls();
  for (size_t i = 0; i < calls.size(); ++i) {
    if (pred(calls[i])) return static_cast<int>(i);
  }
  // Call indices start at 0, so a caller tests `>= 0` before it uses the result as an index or
  // compares two of them.
  return -1;
}

// GoogleTest builds a new fixture for each test, so slots, options and hero values changed in one
// test do not reach the next.
class DrawFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { rendertest::SetUpDrawingScene(r); }
  // Clears the recorded calls first, so the calls read after Frame() belong to that one frame.
  // Pixels and game state carry over from frame to frame, and several tests depend on that.
  void Frame() {
    r.gfx->ClearCalls();
    realm::DrawFrame(game);
  }
  RenderGame r;
  // Refers into `r`, and members are initialised in the order they are declared, so this line has
  // to stay below `r`.
  realm::Game& game = r.game;
};

TEST_F(DrawFrameTest, FloorBufferKeepsCellsWithoutTileAndTheWindowAfterAStep) {
  // Screen cell (10, 10) shows grid cell (21, 21), away from the hero and the status display.
  const int bare_x = 48 * 10 + 5, bare_y = 32 * 10 + 5;
  // This frame puts the green tiles into the floor buffer; without it there would be no earlier
  // picture for the bare cell to keep.
  Frame();
  EXPECT_TRUE(Is(r.Screen().At(bare_x, bare_y), colours::kFloor1));

  // The cell loses its tile and every other cell turns brown: the buffer keeps the green.
  for (int x = 1; x <= 30; ++x) {
    for (int y = 1; y <= 30; ++y) game.map.SetLayer(1, x, y, 1, "2");
  }
  game.map.SetLayer(1, 21, 21, 1, "");
  Frame();
  const platform::Image screen = r.Screen();
  EXPECT_TRUE(Is(screen.At(bare_x, bare_y), colours::kFloor1));
  // The neighbour to the right has turned brown, which proves that the second frame did redraw the
  // floor. Without this check a frame that drew nothing would pass as well.
  EXPECT_TRUE(Is(screen.At(bare_x + 48, bare_y), colours::kFloor2));

  // A step to the right: the window takes column -1 in and keeps it while the hero stands.
  game.world.Facing = 2;
  realm::SetDrawWindow(game);
  EXPECT_EQ(game.world.DrawColFirst, -1);
  EXPECT_EQ(game.world.DrawColLast, 14);
  EXPECT_EQ(game.world.DrawRowFirst, 0);
  EXPECT_EQ(game.world.DrawRowLast, 13);
  game.world.ViewX += 1;
  game.world.ScrollX = 0;
  Frame();
  const auto& calls = r.gfx->Calls();
  const auto floor_copies = std::count_if(calls.begin(), calls.end(), [&](const GfxCall& c) {
    return c.op == GfxOp::StretchSurface && c.target == game.textures.FloorBuffer;
  });
  // 16 columns times 14 rows are 224 cells, less one is 223. After the step the view starts one
  // cell further right, so the bare cell (21, 21) sits at screen column 9, still inside the window
  // and still skipped.
  EXPECT_EQ(floor_copies, 16 * 14 - 1);  // columns -1..14, rows 0..13, less the bare cell
  // In the buffer, column 0 starts at x = 96 and a cell is 48 wide, so column -1 starts at 48.
  // Finding a copy there shows that the extra column was really filled and not just counted.
  const int left_strip = FirstCall(*r.gfx, [&](const GfxCall& c) {
    return c.op == GfxOp::StretchSurface && c.target == game.textures.FloorBuffer && c.x == 96 - 48;
  });
  EXPECT_GE(left_strip, 0);
}

// While the view stands and no cell's tile changes, the buffer already holds the floor: no tile
// is drawn into it again, yet the floor still covers whatever the screen showed.
TEST_F(DrawFrameTest, StandingViewDrawsNoTilesAgainAndTheFloorStillCoversTheScreen) {
  const int x = 48 * 10 + 5, y = 32 * 10 + 5;
  const auto tile_copies = [&] {
    const auto& calls = r.gfx->Calls();
    return std::count_if(calls.begin(), calls.end(), [&](const GfxCall& c) {
      return c.op == GfxOp::StretchSurface && c.target == game.textures.FloorBuffer;
    });
  };
  Frame();
  EXPECT_GT(tile_copies(), 0);
  r.gfx->SetTarget(game.textures.Screen);
  r.gfx->FillRect(platform::Rect{0, 0, 720, 448}, platform::Color{255, 0, 0, 255});
  Frame();
  EXPECT_EQ(tile_copies(), 0);
  EXPECT_TRUE(Is(r.Screen().At(x, y), colours::kFloor1));
  // Half a cell's scroll moves every tile: all are drawn again.
  game.world.ScrollX = 24;
  Frame();
  EXPECT_GT(tile_copies(), 0);
  EXPECT_TRUE(Is(r.Screen().At(x, y), colours::kFloor1));
}

// Past the edge of the sub-map nothing is drawn any more: those cells turn black instead of
// keeping (and, as the view scrolls, smearing) an earlier frame's tiles. A cell of the map
// without a tile still keeps what was there.
TEST_F(DrawFrameTest, CellsOffTheSubMapAreBlackAndBareCellsOnItKeepTheBuffer) {
  Frame();  // every cell of the view green
  // The hero near the 30 x 30 map's top right corner: grid columns 21..35, rows -10..3.
  game.world.ViewX = 20;
  game.world.ViewY = -11;
  game.map.SetLayer(1, 30, 1, 1, "");
  Frame();
  const platform::Image screen = r.Screen();
  struct Case {
    const char* what;
    int c, r;
    bool black;
  };
  // Grid cell = view + screen cell + 1. Screen cell (10, 11) is 20 + 10 + 1 = 31 and -11 + 11 + 1
  // = 1, one column past the width of 30; screen cell (9, 10) gives (30, 0), one row above the
  // first.
  const Case cases[] = {
      {"column 31, past the map's width", 10, 11, true},
      {"row 0, above the grid", 9, 10, true},
      {"cell (30, 1) without a tile", 9, 11, false},
      {"cell (29, 3) with its tile", 8, 13, false},
  };
  for (const Case& c : cases) {
    const platform::Color pixel = screen.At(48 * c.c + 5, 32 * c.r + 5);
    // One comparison serves both kinds of case: off the map the pixel must be black, on the map it
    // must not be. The check below then pins the cells on the map to green.
    EXPECT_EQ(SameColour(pixel, 0, 0, 0), c.black) << c.what;
    if (!c.black) {
      EXPECT_TRUE(Is(pixel, colours::kFloor1)) << c.what;
    }
  }
}

TEST_F(DrawFrameTest, HeroCoversAMonsterStandingToHisRight) {
  // A monster one cell right of the hero, half-way through a step towards him: its sprite
  // reaches over the hero's.
  rendertest::PlaceMonster(game, 1, 19, 18);
  // The monster's cell begins at x = 384 and the hero's at 336. Shifted by -30 the monster starts
  // from 354, so the probe at x = 365 lies in the hero's cell where both sprites can reach.
  game.map.Slots[1].OffsetX = -30;
  const int overlap_x = 365, overlap_y = 230;
  struct Case {
    int facing;
    realm::ActionState action;
    int hp;
    worldgen::Rgba seen;
  };
  // The scene stays the same and only facing, action and health change, so a different colour at
  // the probe can come only from the drawing order.
  const Case cases[] = {
      {4, realm::ActionState::Stand, 50, colours::kHeroBody},
      {2, realm::ActionState::Walk, 50, colours::kHeroBody},
      // Stepping down-right, the neighbours at his sides are drawn again after him.
      {3, realm::ActionState::Walk, 50, colours::kMonster},
      // Dead, the hero lies beneath everything.
      {4, realm::ActionState::Stand, 0, colours::kMonster},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.facing);
    game.world.Facing = c.facing;
    game.world.Action = c.action;
    game.hero.HP = c.hp;
    Frame();
    EXPECT_TRUE(Is(r.Screen().At(overlap_x, overlap_y), c.seen));
  }
}

TEST_F(DrawFrameTest, FloatingNumberLivesSixtyFramesAndFadesOverItsLastEleven) {
  game.options.ShowDamageNumbers = true;
  realm::AddFloatingText(game, "7", 17, 17, 255, 0, 0);
  const TextureId seven = game.textures.Digits[7].id;
  std::vector<int> rises, alphas;
  // One frame more than the number lives: a sprite drawn in frame 61 would make the count below 61
  // instead of 60.
  for (int frame = 1; frame <= 61; ++frame) {
    Frame();
    for (const GfxCall& call : SpritesOf(*r.gfx, seven)) {
      // Row 7 begins at y = 224, so the distance above it is the entry's rise. The cell (17, 17)
      // given to AddFloatingText counts from 0 and lands on screen cell (7, 7), the hero's.
      rises.push_back(224 - static_cast<int>(call.y));
      alphas.push_back(call.colour.a);
      EXPECT_EQ(call.x, 48 * 7 + 10);
      EXPECT_EQ(call.colour.r, 255);
      EXPECT_EQ(call.colour.g, 0);
    }
  }
  ASSERT_EQ(rises.size(), 60u);
  // The rise grows by 2 before each drawing, from 3 in the first frame to 3 + 2 x 59 = 121 in the
  // last.
  for (size_t i = 0; i < rises.size(); ++i) EXPECT_EQ(rises[i], 3 + 2 * static_cast<int>(i));
  for (size_t i = 0; i < 49; ++i) EXPECT_EQ(alphas[i], 255);
  // The fade follows the rise: at 99 the alpha is still 255, at 101 it is 1255 - 1010 = 245, and
  // at 121 it is 1255 - 1210 = 45.
  for (size_t i = 49; i < 60; ++i) EXPECT_EQ(alphas[i], 1255 - 10 * rises[i]);
  EXPECT_EQ(alphas.back(), 45);
  // A rise of 0 marks the entry as finished; a waiting entry stands at 1, as the next test shows.
  EXPECT_EQ(game.combat.FloatingTexts[1].Rise, 0);
}

TEST_F(DrawFrameTest, FloatingNumbersWaitWhileTheOptionIsOff) {
  game.options.ShowDamageNumbers = false;
  realm::AddFloatingText(game, "MISS", 17, 17, 255, 255, 0);
  for (int i = 0; i < 5; ++i) Frame();
  // The rise stays at its starting value of 1 while the option is off, so the number loses none of
  // its life. Once the option is on, the first frame lifts it to 3, exactly as for a fresh entry.
  EXPECT_EQ(game.combat.FloatingTexts[1].Rise, 1);
  EXPECT_TRUE(SpritesOf(*r.gfx, game.textures.Digits[10].id).empty());
  game.options.ShowDamageNumbers = true;
  Frame();
  const auto miss = SpritesOf(*r.gfx, game.textures.Digits[10].id);
  ASSERT_EQ(miss.size(), 1u);
  // The MISS picture starts at the cell's left edge, whereas a digit is set 10 pixels in.
  EXPECT_EQ(miss[0].x, 48 * 7);
  EXPECT_EQ(miss[0].y, 224 - 3);
  EXPECT_EQ(miss[0].colour, platform::kWhite);  // MISS is white whatever the entry's colour
}

TEST_F(DrawFrameTest, GroundItemWithoutIconLeavesTheGridOnFirstDraw) {
  game.combat.GroundItems[1].Name = "无图之物";
  game.combat.GroundItems[1].Pic1 = 0;
  game.combat.GroundItems[2].Name = "金创药小";
  game.combat.GroundItems[2].Pic1 = testsupport::kItemIconNumber;
  // The grid holds the index of the item record lying on a cell, and 0 means that nothing lies
  // there. That is why the records start at index 1 here.
  game.map.SetGroundItemGrid(15, 15, 1);
  game.map.SetGroundItemGrid(16, 15, 2);
  Frame();
  // Drawing changes game state here: the item without an icon loses its grid entry, while its
  // neighbour keeps index 2.
  EXPECT_EQ(game.map.GroundItemGrid(15, 15), 0);
  EXPECT_EQ(game.map.GroundItemGrid(16, 15), 2);
  // Grid cell (16, 15) is screen cell (5, 4). The icon is set 10 pixels into the cell, and 5 more
  // land inside the picture.
  EXPECT_TRUE(Is(r.Screen().At(48 * 5 + 10 + 5, 32 * 4 + 10 + 5), colours::kItemIcon));

  // Names show with Tab held, red for an enhanced item.
  game.combat.GroundItems[2].JP = 1;
  // The key stays held until it is released, so the frame below sees it as down.
  r.window->HoldKey(platform::Key::Tab, true);
  Frame();
  const int name = FirstCall(*r.gfx, [](const GfxCall& c) { return c.op == GfxOp::Text && c.text == "金创药小"; });
  ASSERT_GE(name, 0);
  EXPECT_EQ(r.gfx->Calls()[name].colour, (platform::Color{255, 0, 0, 255}));
  EXPECT_EQ(r.gfx->Calls()[name].x, 48 * 5 + 10);
}

TEST_F(DrawFrameTest, SetGlowNeedsTheWholeSet) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, const char*>> worn;
    bool cheat;
    int bonus;
    realm::Rgba colour;
    bool glow;
  };
  const Case cases[] = {
      // The colour follows the helmet even without the bonus; only the bonus lights the glow.
      {"helmet and necklace only", {{2, "剧毒头盔"}, {4, "剧毒项链"}}, false, 0, {0, 255, 0, 255}, false},
      {"whole set",
       {{2, "剧毒头盔"}, {4, "剧毒项链"}, {7, "剧毒手镯"}, {9, "剧毒戒指"}},
       false,
       5,
       {0, 255, 0, 255},
       true},
      {"ring of another set",
       {{2, "魔神头盔"}, {4, "魔神项链"}, {6, "魔神手镯"}, {8, "死神戒指"}},
       false,
       0,
       {0, 0, 255, 255},
       false},
      {"unmatched necklace keeps the colour", {{2, "魔血头盔"}, {4, "剧毒项链"}}, false, 0, {0, 0, 0, 255}, false},
      {"cheat account",
       {{2, "剧毒头盔"}, {4, "剧毒项链"}, {6, "剧毒手镯"}, {8, "剧毒戒指"}},
       true,
       5,
       {0, 255, 0, 255},
       false},
      {"unnamed prefix",
       {{2, "青铜头盔"}, {4, "青铜项链"}, {6, "青铜手镯"}, {8, "青铜戒指"}},
       false,
       5,
       {255, 255, 255, 255},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.combat.SetGlowColour = realm::Rgba{0, 0, 0, 255};
    game.combat.GlowAlpha = 0;
    for (auto& item : game.hero.Items) item = realm::ItemRecord{};
    for (const auto& [slot, name] : c.worn) game.hero.Items[slot].Name = name;
    game.world.CheatAccount = c.cheat;
    realm::ComputeSetGlow(game);
    EXPECT_EQ(game.combat.SetBonus, c.bonus);
    EXPECT_EQ(game.combat.SetGlowColour, c.colour);
    Frame();
    const auto glow = SpritesOf(*r.gfx, game.textures.SetGlowImage.id);
    ASSERT_EQ(glow.size(), c.glow ? 1u : 0u);
    if (c.glow) {
      EXPECT_EQ(glow[0].x, 308);
      EXPECT_EQ(glow[0].y, 206);
      EXPECT_EQ(glow[0].scale_x, 2);
      EXPECT_EQ(glow[0].colour.a, 255);  // from 0 the pulse starts at full
      EXPECT_EQ(glow[0].colour.g, c.colour.g);
    }
  }
}

TEST_F(DrawFrameTest, SetGlowKeepsTheBlueForPrefixesWithoutOne) {
  for (auto [slot, name] : {std::pair{2, "魔神头盔"}, {4, "魔神项链"}}) game.hero.Items[slot].Name = name;
  realm::ComputeSetGlow(game);
  // These names replace the ones in the same two slots, so only the second prefix counts now. The
  // order of the two calls is the point: the first leaves (0, 0, 255), the second sets green to
  // 255 and does not touch blue, which gives (0, 255, 255).
  for (auto [slot, name] : {std::pair{2, "圣尊头盔"}, {4, "圣尊项链"}}) game.hero.Items[slot].Name = name;
  realm::ComputeSetGlow(game);
  EXPECT_EQ(game.combat.SetGlowColour, (realm::Rgba{0, 255, 255, 255}));
}

TEST_F(DrawFrameTest, StatusDisplayShowsBarsTextsAndThePositionLine) {
  game.world.Fps = 31;
  Frame();
  const auto texts = r.gfx->TextsDrawn();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "测试地图 (17,17)"), texts.end());
  EXPECT_EQ(realm::PositionLine(game), "测试地图 (17,17)");  // hero's grid cell (18, 18) less one
  EXPECT_NE(std::find(texts.begin(), texts.end(), "50/100"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "20/40"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "31"), texts.end());

  const auto hp_bar = SpritesOf(*r.gfx, game.textures.Interface[11].id);
  ASSERT_EQ(hp_bar.size(), 1u);
  EXPECT_EQ(hp_bar[0].rect, (platform::Rect{0, 0, 50, 10}));
  const auto mp_bar = SpritesOf(*r.gfx, game.textures.Interface[12].id);
  ASSERT_EQ(mp_bar.size(), 1u);
  EXPECT_EQ(mp_bar[0].rect, (platform::Rect{0, 0, 50, 10}));
}

// A warning posted while a shop is open was drawn into the game screen, under the panel, and
// only showed once the panel closed.
TEST_F(DrawFrameTest, ScreenMessagesLieAboveThePanelsOfTheGameScreen) {
  realm::CreateMainWindow(game);
  realm::StartRenderDevice(game);  // the game screen takes its place in the main window
  platform::Control& form = r.ui->Get("Form1");
  platform::Control& shop = r.ui->Add(form, platform::ControlKind::Panel, "Pshop", 4, 40, 144, 300);
  shop.back_colour = platform::Color{90, 90, 200, 255};
  realm::PostMessage(game, "金币不足！", 255, 20, 20);
  game.combat.Messages[3] = realm::ScreenMessage{255, 255, 0, "恭喜您升级了！", 130};
  Frame();

  const int panel = FirstCall(*r.gfx, [](const GfxCall& c) {
    return c.op == GfxOp::FillRect && c.colour == platform::Color{90, 90, 200, 255};
  });
  const int warning = FirstCall(*r.gfx, [](const GfxCall& c) { return c.text == "金币不足！"; });
  ASSERT_GE(panel, 0);
  ASSERT_GE(warning, 0);
  EXPECT_GT(warning, panel);
  // Line l at (15, 60 + 16 l) of the game screen, which lies at (39, 76) in the window.
  const GfxCall& line1 = r.gfx->Calls()[static_cast<size_t>(warning)];
  EXPECT_EQ(line1.x, 39 + 15);
  EXPECT_EQ(line1.y, 76 + 60 + 16);
  const int level = FirstCall(*r.gfx, [](const GfxCall& c) { return c.text == "恭喜您升级了！"; });
  ASSERT_GE(level, 0);
  EXPECT_EQ(r.gfx->Calls()[static_cast<size_t>(level)].y, 76 + 60 + 16 * 3);

  platform::Image window;
  ASSERT_TRUE(r.gfx->ReadPixels(platform::kWindow, window));
  EXPECT_TRUE(SameColour(window.At(39 + 20, 76 + 60 + 16 + 4), 255, 20, 20));
  // Beside the letters, the band: light under the dark red, dark under the bright yellow; the
  // panel below the lines shows as it is.
  const platform::Color light = window.At(39 + 15 - 1, 76 + 60 + 16 + 4);
  EXPECT_GT(std::min({light.r, light.g, light.b}), 200);
  const platform::Color dark = window.At(39 + 15 - 1, 76 + 60 + 16 * 3 + 4);
  EXPECT_LT(std::max({dark.r, dark.g, dark.b}), 60);
  EXPECT_TRUE(SameColour(window.At(39 + 20, 76 + 300), 90, 90, 200));
}

TEST_F(DrawFrameTest, TargetBarCountsDownAndShowsTheMonstersShare) {
  rendertest::PlaceMonster(game, 3, 25, 25);
  game.map.Slots[3].Hp = 25;
  game.world.TargetSlot = 3;
  game.world.TargetBarTicks = 2;
  Frame();
  EXPECT_EQ(game.world.TargetBarTicks, 1);
  const auto bar = SpritesOf(*r.gfx, game.textures.Interface[15].id);
  // The same picture is drawn twice: first the blue-tinted back, then the part cut to the
  // monster's remaining health on top of it.
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_EQ(bar[0].colour, (platform::Color{0, 0, 255, 255}));
  EXPECT_EQ(bar[1].rect, (platform::Rect{0, 0, 58, 22}));  // 25 / 100 x 230 = 57.5 -> 58
  const auto texts = r.gfx->TextsDrawn();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "   鸡"), texts.end());
  // The first of these frames brings the count from 1 to 0. The second finds it at 0, draws no bar
  // and leaves it there instead of counting below zero.
  Frame();
  Frame();
  EXPECT_EQ(game.world.TargetBarTicks, 0);
  EXPECT_TRUE(SpritesOf(*r.gfx, game.textures.Interface[15].id).empty());
}

TEST_F(DrawFrameTest, MonsterNameUnderTheMouseAndAllHealthBars) {
  rendertest::PlaceMonster(game, 1, 14, 14);  // screen cell (3, 3)
  game.map.Slots[1].Hp = 50;
  // The mouse is one row above the monster's own cell, so the name must also answer to the cell
  // its body rises into.
  game.world.MouseCol = 3;
  game.world.MouseRow = 2;  // the cell above the monster, empty
  game.options.ShowAllMonsterHp = true;
  Frame();
  auto texts = r.gfx->TextsDrawn();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "鸡"), texts.end());
  const auto fill = SpritesOf(*r.gfx, game.textures.Interface[13].id);
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_EQ(fill[0].rect, (platform::Rect{0, 0, 19, 3}));
  EXPECT_EQ(fill[0].x, 48 * 3 + 5);
  EXPECT_EQ(fill[0].y, 32 * 3 - 50);

  // The mouse has not moved, so the change of state alone takes the name away.
  game.map.Slots[1].State = realm::ActionState::Move;
  Frame();
  texts = r.gfx->TextsDrawn();
  EXPECT_EQ(std::find(texts.begin(), texts.end(), "鸡"), texts.end());
}

TEST_F(DrawFrameTest, NpcShowsItsFrameAndNameAndFadesUnderTheMouse) {
  // The layer entry carries the mark N, the name and a number in one string; only the name in the
  // middle is expected as text on screen.
  game.map.SetLayer(1, 14, 14, 3, "N商人1001");
  Frame();
  const TextureId npc = realm::NpcTexture(game, 1, 1);
  auto sprites = SpritesOf(*r.gfx, npc);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].x, 48 * 3 + testsupport::kNpcDx);
  EXPECT_EQ(sprites[0].colour.a, 255);
  const auto texts = r.gfx->TextsDrawn();
  EXPECT_NE(std::find(texts.begin(), texts.end(), "商人"), texts.end());

  // As with monsters, the cell above the figure counts as pointing at it. The fade is to alpha
  // 200, so the figure stays visible.
  game.world.MouseCol = 3;
  game.world.MouseRow = 2;
  Frame();
  sprites = SpritesOf(*r.gfx, npc);
  ASSERT_EQ(sprites.size(), 1u);
  EXPECT_EQ(sprites[0].colour.a, 200);
}

// A name at the screen's edge was cut by the edge or hidden under the frame strips.
TEST_F(DrawFrameTest, NamesAtTheEdgeStayInsideTheSeenScreen) {
  struct Case {
    const char* what;
    int gx, gy, scroll_x, scroll_y;
    int x, y;  // where the name is written
  };
  const Case cases[] = {
      {"in the middle", 14, 14, 0, 0, 48 * 3, 32 * 3},
      {"left edge, half scrolled out", 11, 14, -20, 0, 6, 32 * 3},
      {"top edge", 14, 11, 0, -10, 48 * 3, 6},
      {"right edge", 25, 14, 20, 0, 716 - 5 * 12, 32 * 3},
      {"wholly out of view", 27, 14, 20, 0, 48 * 16 + 20, 32 * 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game.map.SetLayer(1, c.gx, c.gy, 3, "N杂货店老板1001");
    game.world.ScrollX = c.scroll_x;
    game.world.ScrollY = c.scroll_y;
    Frame();
    const int name = FirstCall(*r.gfx, [](const GfxCall& call) { return call.text == "杂货店老板"; });
    ASSERT_GE(name, 0);
    EXPECT_EQ(r.gfx->Calls()[static_cast<size_t>(name)].x, c.x);
    EXPECT_EQ(r.gfx->Calls()[static_cast<size_t>(name)].y, c.y);
    game.map.SetLayer(1, c.gx, c.gy, 3, "");
  }
}

TEST_F(DrawFrameTest, CellEffectsByLayerAndLifetime) {
  realm::StartCellEffect(game, 2, 0, 0, 0);
  realm::StartCellEffect(game, 4, 17, 17, 0);
  realm::StartCellEffect(game, 11, 17, 17, 0);  // a kind without frames
  Frame();
  const TextureId flash = realm::ScreenEffectTexture(game, 2, 1);
  const int flash_at = FirstCall(*r.gfx, [&](const GfxCall& c) { return c.op == GfxOp::Sprite && c.texture == flash; });
  const int hero_at = FirstCall(*r.gfx, [&](const GfxCall& c) {
    return c.op == GfxOp::Sprite && c.x == realm::kHeroPixelX + testsupport::kHeroDx;
  });
  ASSERT_GE(flash_at, 0);
  ASSERT_GE(hero_at, 0);
  EXPECT_LT(flash_at, hero_at);                   // kind 2 lies beneath the hero
  EXPECT_EQ(game.combat.CellEffects[3].Type, 0);  // freed at once

  int frames = 1;
  while (game.combat.CellEffects[1].Type != 0) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 23);  // kind 2 ends after count 23
  while (game.combat.CellEffects[2].Type != 0) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 23);  // kind 4 too (count > 22)
}

TEST_F(DrawFrameTest, ParalysisEffectStepsItsFramesEveryFiveCounts) {
  realm::StartCellEffect(game, 3, 17, 17, 0);
  std::vector<int> shown;
  for (int i = 0; i < 21; ++i) {
    Frame();
    // All four pictures are looked for in each frame, so a frame that showed two of them, or none,
    // would change the length of `shown` and fail the comparison.
    for (int f = 1; f <= 4; ++f) {
      const auto sprites = SpritesOf(*r.gfx, realm::ScreenEffectTexture(game, 3, f));
      if (sprites.empty()) continue;
      shown.push_back(f);
      EXPECT_EQ(sprites[0].x, 48 * (17 - 10) - 60);
      EXPECT_EQ(sprites[0].y, 32 * (17 - 10) - 80);
    }
  }
  // The count is already 1 when the first frame draws, so picture 1 gets only the counts 1 to 4.
  // The counts 5 to 9, 10 to 14 and 15 to 19 show pictures 2 to 4, and 20 starts again with 1.
  const std::vector<int> expected{1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 1, 1};
  EXPECT_EQ(shown, expected);
}

TEST_F(DrawFrameTest, SpiritShapeIsTakenAtTwelveAndEndsNineHundredOneFramesLater) {
  // These values differ from those of the shape, so both taking it and giving it back show up in
  // the checks.
  game.hero.Mc = 3;
  game.hero.McMax = 9;
  game.hero.Dc = 1;
  game.hero.DcMax = 2;
  game.hero.Acc = 6;
  game.hero.DcSpeed = 3;
  realm::StartCellEffect(game, 8, 0, 0, 4);
  // The shape lives in the cell-effect step; a whole frame around it adds nothing here.
  auto step = [&] { realm::DrawCellEffects(game, realm::CellEffectLayer::AboveCharacters); };
  for (int i = 0; i < 12; ++i) step();
  EXPECT_EQ(game.hero.McMax, 0);
  EXPECT_EQ(game.hero.Mc, 0);
  EXPECT_EQ(game.hero.Dc, 25);
  EXPECT_EQ(game.hero.DcMax, 50);
  EXPECT_EQ(game.hero.Acc, 10);
  EXPECT_EQ(game.hero.DcSpeed, 5);
  EXPECT_EQ(game.hero.BodyForm, 104);
  // The hero's own values are stored before the shape overwrites them; the way back depends on
  // this copy.
  EXPECT_EQ(game.combat.ShapeBackup.McMax, 9);
  for (int i = 0; i < 900; ++i) step();
  EXPECT_EQ(game.hero.McMax, 0);  // still in shape one frame before the second visit
  step();
  EXPECT_EQ(game.hero.McMax, 9);
  EXPECT_EQ(game.hero.Mc, 3);
  EXPECT_EQ(game.hero.Dc, 1);
  EXPECT_EQ(game.hero.Acc, 6);
  EXPECT_EQ(game.hero.DcSpeed, 3);
  EXPECT_EQ(game.combat.CellEffects[1].Param, 0);
  // The count stood at 12 when the shape was taken, and the 901 steps in shape have not moved it
  // past that. Eleven more bring it to 23, where the slot is freed.
  for (int i = 0; i < 11; ++i) step();
  EXPECT_EQ(game.combat.CellEffects[1].Type, 0);  // freed after count 23
}

TEST_F(DrawFrameTest, FlashOverlayPulsesOverTheWholeScreen) {
  game.world.FlashMode = 1;
  game.world.FlashAlpha = 0;
  game.world.FlashColour = realm::Rgba{255, 0, 0, 255};
  Frame();
  // From 0 the pulse jumps to 48 and then falls by 2 a frame, hence 46 after the second. The
  // overlay is drawn with the alpha already updated, so its colour carries 48 and not 0.
  EXPECT_EQ(game.world.FlashAlpha, 48);
  const auto overlay = SpritesOf(*r.gfx, game.textures.ScreenOverlay.id);
  ASSERT_EQ(overlay.size(), 1u);
  // The overlay picture is stretched by these factors to cover the screen, so they depend on its
  // size.
  EXPECT_EQ(overlay[0].scale_x, 360);
  EXPECT_EQ(overlay[0].scale_y, 220);
  EXPECT_EQ(overlay[0].colour, (platform::Color{255, 0, 0, 48}));
  Frame();
  EXPECT_EQ(game.world.FlashAlpha, 46);
}

TEST_F(DrawFrameTest, MissingPicturesLeaveTheirPieceOutAndTheFrameGoesOn) {
  rendertest::PlaceMonster(game, 1, 19, 18);
  game.tables.MonsterKinds[0].Pic = 77;      // no such pack
  game.map.SetLayer(1, 14, 14, 2, "30001");  // object pack 3 does not exist
  game.map.SetLayer(1, 14, 14, 3, "1");
  game.map.SetLayer(1, 15, 15, 1, "9");  // no such floor tile
  game.hero.WeaponForm = 9;              // no weapon pack, no offsets
  Frame();
  EXPECT_GT(r.gfx->PresentCount(), 0);
  EXPECT_TRUE(Is(r.Screen().At(336 + testsupport::kHeroDx + 5, 224 + testsupport::kHeroDy + 10), colours::kHeroBody));
  EXPECT_TRUE(r.Modals().empty());
}

}  // namespace
