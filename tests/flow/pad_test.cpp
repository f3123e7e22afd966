// The game controller in play and in panels: the stick's eight directions and its two reaches,
// the arrows, strikes and casts aimed by the controller, stepping through the skills, and the
// pointer the arrows move over a panel's controls.
#include "flow/movement_fixture.h"

#include "flow/pad_input.h"

namespace movement_test {
namespace {

using platform::PadButton;
using realm::ActionState;

// Adds controller input to the movement fixture. Button helpers dispatch their events at once,
// while the stick helper only sets the position, so a test that moves the stick must dispatch
// before it runs a tick or looks at the result.
class PadTest : public MovementTest {
 protected:
  void Stick(int x, int y) { h.window->MovePadStick({x, y}); }
  void Hold(PadButton b, bool down) {
    h.window->PushPadButton(b, down);
    h.ui->DispatchEvents();
  }
  // Both the press and the release are handled before the caller runs a tick, so an action started
  // this way has to outlast the button being held.
  void Press(PadButton b) {
    Hold(b, true);
    Hold(b, false);
  }
  // A monster of `hp` in slot `slot` on grid cell (x, y).
  void PlaceMonster(int slot, int x, int y, int hp) {
    // A monster is known in two places, its slot record and the code in the working grid. Both
    // must name the same slot and cell for a lookup from either side to agree.
    realm::MonsterSlot& m = game().map.Slots[slot];
    m.Kind = 1;
    m.X = x;
    m.Y = y;
    m.Hp = hp;
    game().map.SetOccupancy(x, y, realm::OccupancyCode::Monster(slot));
  }
  platform::Control& Panel(const char* name) {
    platform::Control& p = h.ui->Add(h.ui->Get("Form1"), platform::ControlKind::Panel, name, 100, 100, 300, 200);
    return p;
  }
};

// Facings count in steps of 45 degrees, each reaching 22.5 degrees to either side. (30000, -8000)
// lies about 15 degrees above right, so it is still 2. (7000, -3000) is only about 7600 long and
// gives -1, no direction.
TEST(PadStick, EightDirectionsClockwiseFromUpAndNothingBelowTheWalkingReach) {
  struct Case {
    int x, y, facing;
  };
  const Case cases[] = {
      {0, -32000, 0},     {30000, -30000, 1}, {32000, 0, 2},     {20000, 20000, 3}, {0, 32000, 4},
      {-30000, 30000, 5}, {-32000, 0, 6},     {-9000, -9000, 7}, {30000, -8000, 2},  // nearer to right than to up-right
      {7000, -3000, -1},  {0, 0, -1},
  };
  for (const Case& c : cases) EXPECT_EQ(realm::PadStickFacing({c.x, c.y}), c.facing) << c.x << ", " << c.y;
}

TEST_F(PadTest, TheStickWalksOrRunsByReachTheArrowsRunAndBlockedCellsStopThem) {
  struct Case {
    const char* what;
    int x, y;
    PadButton arrow;
    int blocked_x, blocked_y;  // 0: nothing blocked
    ActionState action;
    int facing;
  };
  // The hero starts at (18, 18), so a run down needs (18, 19) and (18, 20) free. With the second
  // blocked, one step is left and it becomes a walk; with the first cell blocked the hero still
  // turns that way but stays put.
  const Case cases[] = {
      {"a little down walks", 0, 12000, PadButton::None, 0, 0, ActionState::Walk, 4},
      {"far down runs", 0, 30000, PadButton::None, 0, 0, ActionState::Run, 4},
      {"far, second cell blocked, walks", 0, 30000, PadButton::None, 18, 20, ActionState::Walk, 4},
      {"far, first cell blocked, stands", 30000, 0, PadButton::None, 19, 18, ActionState::Stand, 2},
      {"the left arrow runs", 0, 0, PadButton::Left, 0, 0, ActionState::Run, 6},
      {"the stick wins over the arrows", -30000, 0, PadButton::Down, 0, 0, ActionState::Run, 6},
  };
  for (const Case& c : cases) {
    // Each case starts afresh: clearing the grids lifts the last case's block, and resetting the
    // view puts the hero back on (18, 18), since moving changes ViewX and ViewY.
    game().map.ClearWorkingGrids();
    world().ViewX = kViewX;
    world().ViewY = kViewY;
    world().Action = ActionState::Stand;
    world().ActionTick = 0;
    if (c.blocked_x > 0) Block(c.blocked_x, c.blocked_y);
    Stick(c.x, c.y);
    if (c.arrow != PadButton::None) Hold(c.arrow, true);
    h.ui->DispatchEvents();
    Passes(1);
    EXPECT_EQ(world().Action, c.action) << c.what;
    EXPECT_EQ(world().Facing, c.facing) << c.what;
    // Input is let go before the 40 ticks, so that the step under way can finish and no new one
    // begins. Otherwise the next case would start in the middle of a move.
    if (c.arrow != PadButton::None) Hold(c.arrow, false);
    Stick(0, 0);
    h.ui->DispatchEvents();
    Passes(40);
  }
}

// The stick is pushed as far as in the running case above, on open ground, so the open panel is
// what keeps the hero standing.
TEST_F(PadTest, APushedStickDoesNotWalkWhileAPanelHasTheController) {
  Panel("Psys2");
  Stick(0, 30000);
  h.ui->DispatchEvents();
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Stand);
  EXPECT_EQ(world().ViewY, kViewY);
}

TEST_F(PadTest, AStrikesTheMonsterInFrontOrTheAirAndLeavesTheDeadAlone) {
  struct Case {
    const char* what;
    int hp;  // of the monster in front; -1: none there
    ActionState action;
    int target;
  };
  const Case cases[] = {
      {"a living monster", 20, ActionState::Attack, 5},
      {"nothing in front: a swing in place", -1, ActionState::Attack, 0},
      {"a dead one is only shown", 0, ActionState::Stand, 5},
  };
  for (const Case& c : cases) {
    // Clearing the grid takes the last case's monster off (19, 18), the cell in front when facing
    // 2. TargetSlot goes back to 0 so that a 5 left by an earlier case cannot pass for a new
    // target.
    game().map.ClearWorkingGrids();
    world().Action = ActionState::Stand;
    world().TargetSlot = 0;
    world().Facing = 2;
    if (c.hp >= 0) PlaceMonster(5, 19, 18, c.hp);
    Press(PadButton::A);
    Passes(1);
    EXPECT_EQ(world().Action, c.action) << c.what;
    EXPECT_EQ(world().TargetSlot, c.target) << c.what;
    // Lets the swing run out, so the next case does not begin during an attack.
    Passes(80);
  }
}

// Slot 2 lies two cells left and two down from (18, 18), an exact diagonal, hence facing 5. Slot 3
// is closer but has no hit points, so distance alone does not decide.
TEST_F(PadTest, XCastsAtTheNearestLivingMonsterInViewOrTheCellInFront) {
  game().hero.NowMc = 11;
  game().hero.McMax = game().hero.Mc = 30;
  world().Facing = 6;
  PlaceMonster(1, 24, 18, 10);  // six cells right
  PlaceMonster(2, 16, 20, 10);  // two cells away: nearest
  PlaceMonster(3, 18, 19, 0);   // dead beside the hero
  PlaceMonster(4, 10, 18, 10);  // beyond the view's left edge
  h.clock->Advance(2000);
  Press(PadButton::X);
  Passes(1);
  ASSERT_EQ(world().Action, ActionState::Cast);
  EXPECT_EQ(game().hero_input.CastTargetX, 16);
  EXPECT_EQ(game().hero_input.CastTargetY, 20);
  EXPECT_EQ(world().Facing, 5) << "turned down-left towards it";
  // The first cast has to end before the second press can start a new one.
  Passes(30);

  game().map.ClearWorkingGrids();
  // The slot records are emptied as well as the grid, so no living monster is left to aim at and
  // the cast falls back to the cell in front.
  for (int s = 1; s <= 4; ++s) game().map.Slots[s] = {};
  // The first cast turned the hero to 5. Facing 0 makes the cell in front (18, 17).
  world().Facing = 0;
  h.clock->Advance(2000);
  Press(PadButton::X);
  Passes(1);
  ASSERT_EQ(world().Action, ActionState::Cast);
  EXPECT_EQ(game().hero_input.CastTargetX, 18);
  EXPECT_EQ(game().hero_input.CastTargetY, 17) << "the cell in front";
}

TEST_F(PadTest, ShouldersStepThroughLearnedSkillsThatAreCast) {
  realm::PlayerCharacter& hero = game().hero;
  hero.M[2] = "??1";  // passive
  hero.M[4] = "F11";  // switched by its key
  hero.M[9] = "F21";  // switched by its key
  hero.M[11] = "F31";
  hero.M[12] = "??0";  // not learned
  hero.M[13] = "F42";
  hero.NowMc = 0;
  struct Step {
    PadButton button;
    int now;
  };
  // Only 11 and 13 qualify, and the steps form a ring: from 0 right to 11, over 12 to 13, round to
  // 11, then left round to 13 and back to 11. Each step starts from the result of the one before.
  const Step steps[] = {{PadButton::RightShoulder, 11},
                        {PadButton::RightShoulder, 13},
                        {PadButton::RightShoulder, 11},
                        {PadButton::LeftShoulder, 13},
                        {PadButton::LeftShoulder, 11}};
  for (const Step& s : steps) {
    Press(s.button);
    EXPECT_EQ(hero.NowMc, s.now);
  }
}

TEST_F(PadTest, InAPanelTheArrowsMoveThePointerAndAClicks) {
  platform::Control& panel = Panel("Psys1");
  int clicked = 0;
  // The handler records the digit of the name, so "L3" sets clicked to 3. It keeps only the
  // pointer to the name, which therefore has to be a string literal or otherwise outlive the
  // control.
  const auto button = [&](const char* name, int left, int top) -> platform::Control& {
    platform::Control& b = h.ui->Add(panel, platform::ControlKind::Label, name, left, top, 60, 20, name);
    b.on_click = [&clicked, name] { clicked = name[1] - '0'; };
    return b;
  };
  platform::Control& l1 = button("L1", 20, 20);
  platform::Control& l2 = button("L2", 20, 60);
  platform::Control& l3 = button("L3", 20, 100);
  // Four pixels lower than L2, so moving right must accept a control that is not exactly level.
  platform::Control& l4 = button("L4", 150, 64);
  // It has no click handler, which is what keeps the pointer from stopping on it.
  h.ui->Add(panel, platform::ControlKind::Label, "Caption", 150, 20, 60, 20, "no action");
  struct Step {
    PadButton arrow;
    platform::Control* pointed;
  };
  const Step steps[] = {
      {PadButton::Down, &l1},                            // entering: the top-left control
      {PadButton::Down, &l2},  {PadButton::Right, &l4},  // straight across, the label without action skipped
      {PadButton::Right, &l4},                           // nothing further right: stays
      {PadButton::Left, &l2},  {PadButton::Down, &l3},
  };
  // The pointer stays where the last step left it, so the order of the steps matters.
  for (const Step& s : steps) {
    Press(s.arrow);
    EXPECT_EQ(h.ui->PadFocus(), s.pointed) << platform::PadButtonName(s.arrow);
  }
  // Play buttons do nothing here; A clicks what is pointed at.
  Press(PadButton::X);
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Stand);
  // The steps ended on L3, so the click reports 3.
  Press(PadButton::A);
  EXPECT_EQ(clicked, 3);
  // A flick of the stick moves like an arrow.
  Stick(0, -30000);
  h.ui->DispatchEvents();
  EXPECT_EQ(h.ui->PadFocus(), &l2);
  Stick(0, 0);
  // Closed, the panel lets go and the stick walks again.
  panel.visible = false;
  // Focus is checked after a button event, once the controller input has been handled with the
  // panel hidden.
  Press(PadButton::Down);
  EXPECT_EQ(h.ui->PadFocus(), nullptr);
}

TEST_F(PadTest, MessageBoxesTakeAAndStartAsYesAndBAsNo) {
  struct Case {
    PadButton button;
    platform::MsgResult result;
  };
  for (const Case& c : {Case{PadButton::A, platform::MsgResult::Yes}, Case{PadButton::Start, platform::MsgResult::Yes},
                        Case{PadButton::B, platform::MsgResult::No}}) {
    // The press is queued before the box opens, because MsgBox returns only with its answer and
    // the test cannot push input while it waits.
    h.window->PushPadButton(c.button, true);
    EXPECT_EQ(h.ui->MsgBox("继续吗？", platform::MsgButtons::YesNo), c.result) << platform::PadButtonName(c.button);
    h.window->PushPadButton(c.button, false);
    h.ui->DispatchEvents();
  }
}

}  // namespace
}  // namespace movement_test
