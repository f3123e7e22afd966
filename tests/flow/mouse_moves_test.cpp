// Moving the hero with the mouse: facing, walk or run, blocking, the scroll of a step.
#include "flow/movement_fixture.h"

#include "flow/hero_moves.h"
#include "platform/window.h"

namespace movement_test {
namespace {

using realm::ActionState;

// The hero stands on screen cell (7, 7) of a grid with columns 0 to 14 and rows 0 to 13. Facings
// count clockwise from 0 for up, so 2 is right, 4 is down and 6 is left.
TEST(FacingTowardsScreenCell, FollowsTheRulesWithLaterOnesOverriding) {
  struct Case {
    int col, row, facing;
  };
  // The bands are not symmetrical. One row up, two columns to the left already count as straight
  // left, (5, 6) giving 6, while two columns to the right still count as diagonal, (9, 6) giving
  // 1; there it takes three. One column off, four rows up or down make it straight, where three
  // are still diagonal.
  const Case cases[] = {
      {0, 0, 7},  {14, 0, 1}, {14, 13, 3}, {0, 13, 5},  // corners
      {7, 0, 0},  {7, 13, 4}, {0, 7, 6},   {14, 7, 2},  // straight lines through the hero
      {6, 6, 7},  {8, 6, 1},  {8, 8, 3},   {6, 8, 5},   // the diagonal neighbours
      {7, 6, 0},  {7, 8, 4},  {6, 7, 6},   {8, 7, 2},   // the straight neighbours
      {6, 3, 0},  {8, 3, 0},  {6, 4, 7},   {8, 4, 1},   // a narrow band straight up
      {6, 11, 4}, {8, 11, 4}, {8, 10, 3},  {6, 10, 5},  // and straight down
      {5, 6, 6},  {5, 8, 6},  {4, 5, 7},                // a band to the left
      {10, 6, 2}, {10, 8, 2}, {9, 6, 1},   {9, 8, 3},   // and to the right
  };
  for (const Case& c : cases)
    EXPECT_EQ(realm::FacingTowardsScreenCell(c.col, c.row), c.facing) << "mouse on (" << c.col << ", " << c.row << ")";
}

// A run takes 18 passes, ticks 0 to 17. The view is already two cells on before the run ends, so
// the action and the position are checked separately on both sides of the last pass.
TEST_F(MovementTest, HoldingTheLeftButtonTwoCellsRightRunsTwoCellsPer18Ticks) {
  PressAt(9, 7);
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Run);
  EXPECT_EQ(world().Facing, 2);
  Passes(16);
  EXPECT_EQ(world().Action, ActionState::Run);  // 17 ticks: still on the way
  EXPECT_EQ(world().ViewX, kViewX + 2);
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Stand);
  EXPECT_EQ(world().ViewX, kViewX + 2);
  EXPECT_EQ(world().ScrollX, 0);
  EXPECT_EQ(world().ActionTick, 0);
  // Each run starts on the pass right after the previous one ended, so 54 passes hold exactly
  // three: 2 + 3 * 2 = 8 cells.
  Passes(18 * 3);  // still held: three more runs
  EXPECT_EQ(world().ViewX, kViewX + 8);
  EXPECT_EQ(world().ViewY, kViewY);
  EXPECT_EQ(world().ScrollX, 0);
  ReleaseAt(9, 7);
  // The button was released while the hero stood between two runs, so no further one may begin.
  Passes(18 * 2);
  EXPECT_EQ(world().ViewX, kViewX + 8);
  EXPECT_EQ(world().Action, ActionState::Stand);
}

// Grid cells here are screen cells plus 11, which puts the hero on (18, 18) and the two cells of a
// run to the right on (19, 18) and (20, 18). A blocked first cell refuses the step, a blocked
// second one shortens it to a walk, and the third is not looked at.
TEST_F(MovementTest, BlockedCellsShortenOrRefuseTheRun) {
  struct Case {
    const char* what;
    int x, y;
    realm::OccupancyCode code;
    ActionState action;
    int moved;
  };
  const Case cases[] = {
      {"first cell blocked", 19, 18, realm::OccupancyCode::Blocked(), ActionState::Stand, 0},
      {"monster on the first cell", 19, 18, realm::OccupancyCode::Monster(3), ActionState::Stand, 0},
      {"second cell blocked", 20, 18, realm::OccupancyCode::Blocked(), ActionState::Walk, 1},
      {"monster on the second cell", 20, 18, realm::OccupancyCode::Monster(300), ActionState::Walk, 1},
      {"third cell blocked", 21, 18, realm::OccupancyCode::Blocked(), ActionState::Run, 2},
  };
  for (const Case& c : cases) {
    // The grids and the view carry over from the case before; a leftover block or a moved hero
    // would shift the cells that the table names.
    game().map.ClearWorkingGrids();
    world().ViewX = kViewX;
    Block(c.x, c.y, c.code);
    PressAt(9, 7);
    Passes(1);
    EXPECT_EQ(world().Action, c.action) << c.what;
    // Releasing after the first pass limits the case to a single step, and 30 passes are enough
    // for a walk of 24 ticks as well as a run of 18.
    ReleaseAt(9, 7);
    Passes(30);
    EXPECT_EQ(world().ViewX, kViewX + c.moved) << c.what;
    EXPECT_EQ(world().ScrollX, 0) << c.what;
    // The hero turns towards the mouse even when the step itself is refused.
    EXPECT_EQ(world().Facing, 2) << c.what;
  }
}

// The distance of the mouse picks the gait: the eight cells around the hero walk one cell, and the
// cells beyond them run two.
TEST_F(MovementTest, TheThreeByThreeBlockWalksAndOutsideItRuns) {
  struct Case {
    int col, row;
    ActionState action;
    int dx, dy;  // cells moved
  };
  // The last case follows the facing and not the exact angle: the mouse on (5, 6) is one row up,
  // but faces 6, so the hero runs two cells left and none up.
  const Case cases[] = {
      {6, 6, ActionState::Walk, -1, -1}, {7, 6, ActionState::Walk, 0, -1}, {8, 6, ActionState::Walk, 1, -1},
      {6, 7, ActionState::Walk, -1, 0},  {8, 7, ActionState::Walk, 1, 0},  {6, 8, ActionState::Walk, -1, 1},
      {7, 8, ActionState::Walk, 0, 1},   {8, 8, ActionState::Walk, 1, 1},  {5, 7, ActionState::Run, -2, 0},
      {9, 7, ActionState::Run, 2, 0},    {7, 5, ActionState::Run, 0, -2},  {7, 9, ActionState::Run, 0, 2},
      {9, 9, ActionState::Run, 2, 2},    {0, 0, ActionState::Run, -2, -2}, {14, 13, ActionState::Run, 2, 2},
      {5, 6, ActionState::Run, -2, 0},
  };
  for (const Case& c : cases) {
    world().ViewX = kViewX;
    world().ViewY = kViewY;
    PressAt(c.col, c.row);
    Passes(1);
    EXPECT_EQ(world().Action, c.action) << c.col << "," << c.row;
    ReleaseAt(c.col, c.row);
    Passes(30);
    EXPECT_EQ(world().ViewX - kViewX, c.dx) << c.col << "," << c.row;
    EXPECT_EQ(world().ViewY - kViewY, c.dy) << c.col << "," << c.row;
    EXPECT_EQ(world().Action, ActionState::Stand);
  }
}

// Facing 5 is set beforehand so that a turn would be noticed as well as a step.
TEST_F(MovementTest, TheMouseOnTheHerosOwnCellDoesNotMoveHim) {
  world().Facing = 5;
  PressAt(7, 7);
  Passes(40);
  EXPECT_EQ(world().ViewX, kViewX);
  EXPECT_EQ(world().ViewY, kViewY);
  EXPECT_EQ(world().Facing, 5);
  EXPECT_EQ(world().Action, ActionState::Stand);
}

// Cell (10, 4) is three columns right and three rows up, which gives facing 1. Without Shift the
// same press would be a run, so the unchanged view is what tells the two apart.
TEST_F(MovementTest, ShiftTurnsTowardsTheMouseAndAttacksInPlace) {
  h.window->HoldKey(platform::Key::Shift, true);
  PressAt(10, 4);  // an empty cell up and to the right, far from the hero
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Attack);
  EXPECT_EQ(world().Facing, 1);
  EXPECT_EQ(world().ViewX, kViewX);
  EXPECT_EQ(world().ViewY, kViewY);
  EXPECT_EQ(world().ScrollX, 0);
}

// The occupancy code on the grid leads to the slot, and the slot holds the monster, so both have
// to be filled in. Its Hp must be above 0, or the hero would not strike.
TEST_F(MovementTest, AMonsterNextToTheHeroIsAttackedAndShownInTheTargetBar) {
  Block(19, 18, realm::OccupancyCode::Monster(4));
  game().map.Slots[4].X = 19;
  game().map.Slots[4].Y = 18;
  game().map.Slots[4].Hp = 10;
  PressAt(8, 7);
  EXPECT_EQ(world().TargetSlot, 4);  // the mouse over it already shows the bar
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Attack);
  EXPECT_EQ(world().Facing, 2);
  EXPECT_EQ(world().TargetBarTicks, 100);
  EXPECT_EQ(world().ViewX, kViewX);
}

// A monster may also be aimed at through the cell above its own. The facing then goes to the
// monster's cell and not to the mouse: (6, 6) alone would face 7, but the monster on (17, 18)
// stands straight to the left, so the hero faces 6.
TEST_F(MovementTest, AMonsterOneRowBelowTheMouseIsAimedAtAndFacedByTheTable) {
  struct Case {
    int col, row;  // mouse cell
    int mx, my;    // monster's grid cell, one row below the mouse cell
    int facing;
  };
  // Cell (7, 6) has no case, because the cell below it is the hero's own.
  const Case cases[] = {
      {6, 6, 17, 18, 6}, {6, 7, 17, 19, 5}, {7, 7, 18, 19, 4}, {8, 6, 19, 18, 2}, {8, 7, 19, 19, 3},
  };
  for (const Case& c : cases) {
    game().map.ClearWorkingGrids();
    world().Action = ActionState::Stand;
    Block(c.mx, c.my, realm::OccupancyCode::Monster(9));
    game().map.Slots[9].Hp = 5;
    PressAt(c.col, c.row);
    Passes(1);
    EXPECT_EQ(world().Action, ActionState::Attack) << c.col << "," << c.row;
    EXPECT_EQ(world().Facing, c.facing) << c.col << "," << c.row;
    EXPECT_EQ(world().TargetSlot, 9);
    ReleaseAt(c.col, c.row);
    Passes(80);  // the swing ends by itself
    EXPECT_EQ(world().Action, ActionState::Stand);
  }
}

// Aiming one row down works on rows 6 and 7 only. In both cases the monster stands two cells from
// the hero with a free cell between them, so he takes one step towards it.
TEST_F(MovementTest, MonstersOutsideTheAimingRowsAreWalkedTowardsNotAttacked) {
  struct Case {
    int col, row;  // mouse cell
    int mx, my;    // monster
    int facing;
  };
  // With the mouse on row 5 the hero would run, but the monster holds the second cell and the run
  // shrinks to a walk. Row 8 lies in the block next to the hero, where he walks in any case.
  const Case cases[] = {
      {7, 5, 18, 16, 0},  // under the mouse, but the mouse is on row 5
      {7, 8, 18, 20, 4},  // below the mouse, but the mouse is on row 8
  };
  for (const Case& c : cases) {
    game().map.ClearWorkingGrids();
    world().ViewX = kViewX;
    world().ViewY = kViewY;
    Block(c.mx, c.my, realm::OccupancyCode::Monster(9));
    game().map.Slots[9].Hp = 5;
    PressAt(c.col, c.row);
    Passes(1);
    ReleaseAt(c.col, c.row);
    EXPECT_EQ(world().Action, ActionState::Walk) << c.col << "," << c.row;
    EXPECT_EQ(world().Facing, c.facing);
    Passes(30);
  }
}

// With Hp at 0 the slot is still found under the mouse and set as the target, and its code still
// occupies the cell. The hero therefore neither strikes nor steps onto it.
TEST_F(MovementTest, ADeadMonsterIsShownButNotAttacked) {
  Block(19, 18, realm::OccupancyCode::Monster(4));
  game().map.Slots[4].Hp = 0;
  PressAt(8, 7);
  Passes(1);
  EXPECT_EQ(world().TargetSlot, 4);
  EXPECT_EQ(world().Action, ActionState::Stand);  // the walk into it was refused
  EXPECT_EQ(world().ViewX, kViewX);
}

TEST_F(MovementTest, TheAttackCountsWeaponExperienceBelow10000) {
  // The values sit around the limit: 0 becomes 1, 9999 becomes 10000, and 10000 stays as it is.
  for (int ex : {0, 9999, 10000}) {
    game().hero.Items[1] = {};
    game().hero.Items[1].Name = "木剑";
    game().hero.Items[1].Ex = ex;
    world().Action = ActionState::Stand;
    world().ActionTick = 0;
    // With Shift the swing needs no monster, so the count is seen to grow with the blow itself and
    // not with a hit.
    h.window->HoldKey(platform::Key::Shift, true);
    PressAt(9, 7);
    Passes(1);
    ReleaseAt(9, 7);
    EXPECT_EQ(world().Action, ActionState::Attack);
    EXPECT_EQ(game().hero.Items[1].Ex, ex < 10000 ? ex + 1 : ex) << ex;
    // The swing has to end before the next case sets its own state.
    Passes(80);
  }
}

// Vertical and horizontal keys combine to a diagonal. Of two opposite keys the first in the order
// wins: W over S, and A over D, so W, A and D together face 7.
TEST_F(MovementTest, WASDRunsInTheFirstMatchingDirection) {
  using platform::Key;
  struct Case {
    std::vector<Key> keys;
    int facing;
  };
  const Case cases[] = {
      {{Key::W}, 0},
      {{Key::D}, 2},
      {{Key::S}, 4},
      {{Key::A}, 6},
      {{Key::W, Key::A}, 7},
      {{Key::W, Key::D}, 1},
      {{Key::S, Key::A}, 5},
      {{Key::S, Key::D}, 3},
      {{Key::W, Key::S}, 0},
      {{Key::A, Key::D}, 6},
      {{Key::W, Key::A, Key::D}, 7},
  };
  // The cell step for each facing, with y growing downwards: facing 1 is (1, -1), up and to the
  // right. A run covers twice that.
  const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
  for (const Case& c : cases) {
    world().ViewX = kViewX;
    world().ViewY = kViewY;
    for (Key k : c.keys) h.window->HoldKey(k, true);
    Passes(1);
    EXPECT_EQ(world().Action, ActionState::Run);
    EXPECT_EQ(world().Facing, c.facing);
    // One pass with the keys down is enough to start the run. It finishes without them on the 18th
    // pass, 1 + 17.
    for (Key k : c.keys) h.window->HoldKey(k, false);
    Passes(17);
    EXPECT_EQ(world().Action, ActionState::Stand);
    EXPECT_EQ(world().ViewX, kViewX + 2 * dx[c.facing]) << c.facing;
    EXPECT_EQ(world().ViewY, kViewY + 2 * dy[c.facing]) << c.facing;
  }
}

// Typing "wasd" into a field (the game-master panel's, a name box) is text, not a run.
TEST_F(MovementTest, WASDTypedIntoAFieldLeavesTheHeroStanding) {
  using platform::ControlKind;
  struct Case {
    const char* what;
    ControlKind kind;
    bool read_only, shown, moves;
  };
  // A field keeps the keys only while it is shown and can be typed into. Read-only text, a hidden
  // box or a button leaves them to the hero even after it was given the focus.
  const Case cases[] = {
      {"text box", ControlKind::TextBox, false, true, false},
      {"typed combo box", ControlKind::ComboBox, false, true, false},
      {"read-only log", ControlKind::TextBox, true, true, true},
      {"hidden text box", ControlKind::TextBox, false, false, true},
      {"button", ControlKind::Button, false, true, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    world().ViewY = kViewY;
    // The fields of earlier cases stay on the form, so a running number keeps the names distinct.
    platform::Control& field = h.ui->Add(h.ui->Get("Form1"), c.kind, "Field" + std::to_string(++n), 600, 400, 80, 16);
    field.read_only = c.read_only;
    field.visible = c.shown;
    h.ui->SetFocus(&field);
    h.window->HoldKey(platform::Key::W, true);
    Passes(1);
    h.window->HoldKey(platform::Key::W, false);
    // Lets a run that did start come to its end, so the next case begins with the hero standing.
    Passes(17);
    EXPECT_EQ(world().ViewY != kViewY, c.moves) << c.what;
    h.ui->SetFocus(nullptr);
  }
}

TEST_F(MovementTest, KeysAreRefusedByBlockedCellsLikeTheMouse) {
  // The block is two cells above the hero on (18, 18), so the run started by W is cut to a walk of
  // one cell. That takes 24 passes, 1 + 23, after which the block is directly ahead. W stays held
  // the whole time.
  Block(18, 16);
  h.window->HoldKey(platform::Key::W, true);
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Walk);
  Passes(23);
  EXPECT_EQ(world().ViewY, kViewY - 1);
  // Now the blocked cell is right in front: the key does nothing.
  Passes(30);
  EXPECT_EQ(world().ViewY, kViewY - 1);
  EXPECT_EQ(world().Action, ActionState::Stand);
}

// W alone would face 0, so facing 2 shows that the mouse decided.
TEST_F(MovementTest, TheLeftButtonOverridesTheKeys) {
  h.window->HoldKey(platform::Key::W, true);
  PressAt(9, 7);
  Passes(1);
  EXPECT_EQ(world().Facing, 2);
  EXPECT_EQ(world().Action, ActionState::Run);
}

// R sets LeftHeld without a button being down, and the hero then runs towards the mouse position
// of the moment. When the mouse moves after the first run, the second one goes down instead of
// right.
TEST_F(MovementTest, TheRKeyFollowsTheMouseUntilAButtonIsReleased) {
  MoveMouseTo(9, 7);
  PressKey(platform::Key::R);
  EXPECT_TRUE(world().LeftHeld);
  Passes(18);
  EXPECT_EQ(world().ViewX, kViewX + 2);
  MoveMouseTo(7, 9);  // the hero follows the mouse downwards
  Passes(18);
  EXPECT_EQ(world().ViewX, kViewX + 2);
  EXPECT_EQ(world().ViewY, kViewY + 2);
  EXPECT_TRUE(world().LeftHeld);
  // The release of either button ends the following, not just that of the left one.
  ReleaseAt(7, 9, platform::MouseButton::Right);
  EXPECT_FALSE(world().LeftHeld);
  Passes(40);
  EXPECT_EQ(world().ViewY, kViewY + 2);
}

TEST_F(MovementTest, NothingMovesWhileTheNpcDialogIsShown) {
  h.ui->Add(h.ui->Get("Form1"), platform::ControlKind::Panel, "Pspt", 0, 300, 100, 40);
  PressAt(9, 7);
  // Both ways of moving are tried at once; either alone would make the hero run to the right.
  h.window->HoldKey(platform::Key::D, true);
  Passes(20);
  EXPECT_EQ(world().ViewX, kViewX);
  EXPECT_EQ(world().Action, ActionState::Stand);
}

// The view jumps to the new cell on the first tick, and the scroll starts a cell back and shrinks
// to 0. The eye thus sees a glide although the position has already changed.
TEST_F(MovementTest, AWalkScrollsTheMapBackOverTwentyFourTicks) {
  PressAt(8, 8);  // down-right
  Passes(1);
  ReleaseAt(8, 8);
  ASSERT_EQ(world().Action, ActionState::Walk);
  EXPECT_EQ(world().ViewX, kViewX + 1);
  EXPECT_EQ(world().ViewY, kViewY + 1);
  // After tick 0: one cell of offset less two slow moves (tick 0 is even and a multiple of 6).
  EXPECT_EQ(world().ScrollX, 48 - 6);
  EXPECT_EQ(world().ScrollY, 32 - 4);
  int last_x = world().ScrollX;
  // The scroll may pause on a tick but must not grow, or the map would jerk back.
  for (int tick = 1; tick <= 22; ++tick) {
    Passes(1);
    EXPECT_LE(world().ScrollX, last_x);
    last_x = world().ScrollX;
  }
  // The glide is over on tick 22, yet the action lasts one tick longer.
  EXPECT_EQ(world().ScrollX, 0);
  EXPECT_EQ(world().ScrollY, 0);
  EXPECT_EQ(world().Action, ActionState::Walk);
  Passes(1);  // tick 23 ends the step
  EXPECT_EQ(world().Action, ActionState::Stand);
}

// Ticks 0, 4, 8 and 12 move 3 pixels across and the other fourteen 6, which makes 12 + 84 = 96;
// downwards it is 2 and 4, together 64. On tick 8 the view enters the second cell and the scroll
// gains a whole cell: 6 + 48 - 3 = 51.
TEST_F(MovementTest, ARunEntersItsSecondCellAtTick8AndGlidesNinetySixByAnySixtyFourPixels) {
  // Down-right, so both axes move: (ViewX, ScrollX, ScrollY, frame step) after each tick.
  struct Tick {
    int view, sx, sy, anim;
  };
  // The frame step rises every third tick, from 1 to 6, and the last tick puts it back to 0
  // together with the end of the run.
  const Tick ticks[18] = {
      {1, 45, 30, 1}, {1, 39, 26, 1}, {1, 33, 22, 1}, {1, 27, 18, 2}, {1, 24, 16, 2}, {1, 18, 12, 2},
      {1, 12, 8, 3},  {1, 6, 4, 3},   {2, 51, 34, 3}, {2, 45, 30, 4}, {2, 39, 26, 4}, {2, 33, 22, 4},
      {2, 30, 20, 5}, {2, 24, 16, 5}, {2, 18, 12, 5}, {2, 12, 8, 6},  {2, 6, 4, 6},   {2, 0, 0, 0},
  };
  PressAt(9, 9);
  for (int t = 0; t < 18; ++t) {
    Passes(1);
    if (t == 0) ReleaseAt(9, 9);
    EXPECT_EQ(world().ViewX, kViewX + ticks[t].view) << "tick " << t;
    EXPECT_EQ(world().ViewY, kViewY + ticks[t].view) << "tick " << t;
    EXPECT_EQ(world().ScrollX, ticks[t].sx) << "tick " << t;
    EXPECT_EQ(world().ScrollY, ticks[t].sy) << "tick " << t;
    EXPECT_EQ(world().AnimStep, ticks[t].anim) << "tick " << t;
  }
  EXPECT_EQ(world().Action, ActionState::Stand);
}

TEST_F(MovementTest, AWalkGlidesItsCellOnEvenTicksAndAgainOnMultiplesOfSix) {
  // Ticks 0 to 22 hold twelve even ones, and four of these are multiples of 6 and move twice. That
  // is 16 moves of 3 pixels, exactly the 48 of one cell.
  const int scroll_x[23] = {42, 42, 39, 39, 36, 36, 30, 30, 27, 27, 24, 24, 18, 18, 15, 15, 12, 12, 6, 6, 3, 3, 0};
  PressAt(8, 7);
  for (int t = 0; t < 23; ++t) {
    Passes(1);
    if (t == 0) ReleaseAt(8, 7);
    EXPECT_EQ(world().ScrollX, scroll_x[t]) << "tick " << t;
    EXPECT_EQ(world().ScrollY, 0);
    // Each facing has six walking frames, so facing 2 begins at 12 + 33 = 45. A frame lasts four
    // ticks, and tick 22 shows the last one, 50.
    EXPECT_EQ(world().HeroFrame, 6 * 2 + 33 + t / 4) << "tick " << t;
  }
  EXPECT_EQ(world().Action, ActionState::Walk);
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Stand);
  EXPECT_EQ(world().ViewX, kViewX + 1);
}

TEST_F(MovementTest, StepsShowTheirFramesAndSetTheDrawWindow) {
  struct Case {
    int col, row;
    int facing;
    int first_frame;
    int cols[2], rows[2];
  };
  // Walking up-left (facing 7) and running right (facing 2).
  const Case cases[] = {{6, 6, 7, 6 * 7 + 33, {0, 15}, {0, 14}}, {9, 7, 2, 6 * 2 + 81, {-1, 14}, {0, 13}}};
  for (const Case& c : cases) {
    PressAt(c.col, c.row);
    Passes(1);
    ReleaseAt(c.col, c.row);
    EXPECT_EQ(world().Facing, c.facing);
    // Frames are counted in sixes per facing from a base for each gait: walking with facing 7
    // starts at 42 + 33 = 75, running with facing 2 at 12 + 81 = 93.
    EXPECT_EQ(world().HeroFrame, c.first_frame);
    // While the map is scrolled, the side the hero is leaving needs one more column or row. Going
    // up-left adds column 15 and row 14, and going right adds column -1 but no row.
    EXPECT_EQ(world().DrawColFirst, c.cols[0]);
    EXPECT_EQ(world().DrawColLast, c.cols[1]);
    EXPECT_EQ(world().DrawRowFirst, c.rows[0]);
    EXPECT_EQ(world().DrawRowLast, c.rows[1]);
    Passes(30);  // back to the standing frames of the same facing
    // Standing has four frames per facing, so facing 7 stays within 29 to 32 and facing 2 within 9
    // to 12.
    EXPECT_GE(world().HeroFrame, 4 * c.facing + 1);
    EXPECT_LE(world().HeroFrame, 4 * c.facing + 4);
  }
}

}  // namespace
}  // namespace movement_test
