// The hero's other actions: standing, casting, being hit, dying; and picking up.
#include "flow/movement_fixture.h"

#include "items/ground_items.h"

namespace movement_test {
namespace {

using realm::ActionState;

// Frame i is read after pass i + 1. The loop runs past 40 passes so that the wrap back to 13 is
// seen as well as the three steps up.
TEST_F(MovementTest, StandingCyclesItsFourFramesEveryTenTicks) {
  world().Facing = 3;
  std::vector<int> frames;
  for (int i = 0; i < 45; ++i) {
    Passes(1);
    frames.push_back(world().HeroFrame);
  }
  // Ticks 0..44: 13 at tick 0 and 1, +1 at ticks 10, 20, 30, back to 13 after tick 39.
  EXPECT_EQ(frames[0], 13);
  EXPECT_EQ(frames[9], 13);
  EXPECT_EQ(frames[10], 14);
  EXPECT_EQ(frames[20], 15);
  EXPECT_EQ(frames[30], 16);
  EXPECT_EQ(frames[39], 16);
  EXPECT_EQ(frames[40], 13);  // tick 39 restarted the count: this is tick 1 again
}

// Gives the hero what a cast needs: a skill number in NowMc and a McMax above zero. The clock is
// moved on 5000 ms so that the 1500 ms wait between casts cannot hold back the first one.
class CastTest : public MovementTest {
 protected:
  CastTest() {
    game().hero.NowMc = 5;
    game().hero.McMax = 10;
    h.clock->Advance(5000);
  }
};

TEST_F(CastTest, TheRightButtonCastsAtTheMouseCellAndReleasesAtTick8) {
  // The hero stands on screen cell (7, 7), so (10, 4) is three columns right and three rows up,
  // the diagonal of facing 1. A grid cell is the view's origin plus the screen cell plus one: 10 +
  // 10 + 1 = 21 and 10 + 4 + 1 = 15.
  PressAt(10, 4, platform::MouseButton::Right);
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Cast);
  EXPECT_EQ(world().Facing, 1);
  EXPECT_EQ(game().hero_input.CastTargetX, kViewX + 10 + 1);
  EXPECT_EQ(game().hero_input.CastTargetY, kViewY + 4 + 1);
  EXPECT_EQ(game().hero_input.LastCastTime, h.clock->TickCount());
  EXPECT_EQ(world().HeroFrame, 6 * 1 + 177);
  EXPECT_EQ(world().ViewX, kViewX);  // the walk chosen by the mouse gave way to the cast
  Passes(7);                         // ticks 2..8
  EXPECT_EQ(world().HeroFrame, 6 * 1 + 177 + 2);
  ReleaseAt(10, 4, platform::MouseButton::Right);
  Passes(15);  // up to tick 23
  EXPECT_EQ(world().Action, ActionState::Stand);
}

// The button stays down throughout, so each refusal comes from the wait, the skill or the magic
// and not from a missing press. Passes leave the clock where it is; only the Advance calls bring
// the next cast nearer, here to 1500 and then 1501 ms after the last.
TEST_F(CastTest, CastsWaitFifteenHundredMillisecondsAndNeedASkillAndMagic) {
  PressAt(10, 4, platform::MouseButton::Right);
  Passes(24);
  EXPECT_EQ(world().Action, ActionState::Stand);
  Passes(1);  // still held, but the last cast began less than 1500 ms ago
  EXPECT_EQ(world().Action, ActionState::Stand);
  h.clock->Advance(1500);
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Stand);  // exactly 1500 ms is not enough
  h.clock->Advance(1);
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Cast);
  // Lets the second cast play out. The clock stands still meanwhile, so the held button cannot
  // start a third.
  Passes(30);

  // With the wait long over, NowMc = 0 alone must stop the cast, and after it McMax = 0 alone.
  h.clock->Advance(5000);
  game().hero.NowMc = 0;
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Stand);
  game().hero.NowMc = 5;
  game().hero.McMax = 0;
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Stand);
}

// The target row follows the monster with or without the lock; the lock decides only whether the
// monster's slot number, 7, is kept in SpellTarget.
TEST_F(CastTest, TheMagicLockKeepsTheMonsterAimedAt) {
  struct Case {
    bool lock;
    int monster_row;  // grid row of the monster in the mouse's column
    int target_y;     // the cast's target row
    int spell_target;
  };
  // Mouse on screen cell (10, 4): grid (21, 15).
  const Case cases[] = {
      {true, 15, 15, 7},
      {false, 15, 15, 0},  // on the mouse cell
      {true, 16, 16, 7},
      {false, 16, 16, 0},  // one row below: the target moves down
  };
  for (const Case& c : cases) {
    // Removes the monster of the case before. SpellTarget is zeroed too, so that a 7 found below
    // was set by this case's cast.
    game().map.ClearWorkingGrids();
    game().hero_input.SpellTarget = 0;
    game().options.MagicLock = c.lock;
    Block(21, c.monster_row, realm::OccupancyCode::Monster(7));
    // More than the 1500 ms wait, or the second case onwards would not cast.
    h.clock->Advance(2000);
    PressAt(10, 4, platform::MouseButton::Right);
    Passes(1);
    ReleaseAt(10, 4, platform::MouseButton::Right);
    ASSERT_EQ(world().Action, ActionState::Cast);
    EXPECT_EQ(game().hero_input.CastTargetX, 21);
    EXPECT_EQ(game().hero_input.CastTargetY, c.target_y);
    EXPECT_EQ(game().hero_input.SpellTarget, c.spell_target);
    Passes(30);
  }
}

TEST_F(CastTest, ALockedTargetOfSkills11And13IsFollowedWhileInView) {
  game().options.MagicLock = true;
  game().hero.NowMc = 11;
  // The cast looks the locked monster up by its slot number, so the position is set in slot 12
  // itself and no grid cell is marked. Column 25 is kViewX + 15, the last one in view.
  realm::MonsterSlot& m = game().map.Slots[12];
  m.X = 25;
  m.Y = 20;
  m.Hp = 30;
  game().hero_input.SpellTarget = 12;
  PressAt(10, 4, platform::MouseButton::Right);  // on an empty cell
  Passes(1);
  EXPECT_EQ(game().hero_input.CastTargetX, 25);
  EXPECT_EQ(game().hero_input.CastTargetY, 20);
  EXPECT_EQ(game().hero_input.SpellTarget, 12);
  Passes(30);

  // Out of view, the lock is dropped: SpellTarget returns to 0 and the cast goes to the mouse's
  // column, kViewX + 10 + 1 = 21. The button is still held from the first cast.
  m.X = kViewX + 16;  // one column past the right edge
  h.clock->Advance(2000);
  Passes(1);
  EXPECT_EQ(game().hero_input.CastTargetX, kViewX + 11);
  EXPECT_EQ(game().hero_input.SpellTarget, 0);
}

TEST_F(MovementTest, BeingHitPlaysItsSoundAndReturnsToStanding) {
  WriteSounds({"被攻击.wav"});
  for (bool sound : {false, true}) {
    h.audio->ClearCalls();
    game().options.SoundOn = sound;
    world().Action = ActionState::Hit;
    // The action is set by hand, so its counters must start at zero too: the pass counts below are
    // measured from there, with standing back on the tenth pass.
    world().ActionTick = 0;
    world().AnimStep = 0;
    world().Facing = 2;
    Passes(2);
    EXPECT_EQ(world().HeroFrame, 3 * 2 + 225);
    EXPECT_EQ(h.audio->EffectsPlayed().size(), sound ? 1u : 0u);
    Passes(7);
    EXPECT_EQ(world().Action, ActionState::Hit);
    EXPECT_EQ(world().HeroFrame, 3 * 2 + 225 + 2);
    Passes(1);
    EXPECT_EQ(world().Action, ActionState::Stand);
  }
}

// The first pass only switches to Die and the second shows its first frame, 4 * 6 + 249 = 273. The
// last frame, 276, still shows after 15 passes; the 16th ends the action, whose text is then three
// blanks.
TEST_F(MovementTest, AtZeroHpTheHeroDiesAndHisAnimationEnds) {
  world().Facing = 6;
  game().hero.HP = 0;
  Passes(1);
  EXPECT_EQ(world().Action, ActionState::Die);
  EXPECT_EQ(world().ActionTick, 1);
  Passes(1);
  EXPECT_EQ(world().HeroFrame, 4 * 6 + 249);
  Passes(13);  // ticks 2..14
  EXPECT_EQ(world().HeroFrame, 4 * 6 + 249 + 3);
  EXPECT_EQ(world().Action, ActionState::Die);
  Passes(1);
  EXPECT_EQ(ActionText(world().Action), "   ");
  const int tick = world().ActionTick;
  PressAt(9, 7);
  Passes(20);
  EXPECT_EQ(world().ActionTick, tick);  // nothing more happens
  EXPECT_EQ(world().ViewX, kViewX);
}

// --- picking up -------------------------------------------------------------------------

class PickUpTest : public MovementTest {
 protected:
  PickUpTest() {
    WriteSounds({"钱.wav", "按键1.wav", "衣服.wav", "项链.wav", "武器.wav"});
    game().hero.Heavy = 100;
  }
  // Lays one item under the hero: screen cell (7, 7) is grid cell 10 + 7 + 1 = 18 both ways. The
  // grid holds the item's index in GroundItems, so both must be set. Index 1 is used each time, so
  // a new item replaces one that was left lying.
  void Lay(const std::string& name, int type = 0, int weight = 0) {
    realm::ItemRecord item;
    item.Name = name;
    item.Type = type;
    item.Weight = weight;
    item.GroundX = 18;
    item.GroundY = 18;
    game().combat.GroundItems[1] = item;
    game().map.SetGroundItemGrid(18, 18, 1);
  }
  // The text of the highest-numbered message still alive, or empty when there is none. Message
  // slots count from 1. The tests below take a picked-up item's name here as the sign that it was
  // taken.
  std::string LastMessage() {
    std::string last;
    for (int i = 1; i <= realm::kScreenMessageCount; ++i)
      if (game().combat.Messages[i].Life > 0) last = game().combat.Messages[i].Text;
    return last;
  }
};

TEST_F(PickUpTest, ClickingTheHerosOwnCellPicksUpGoldWithItsSoundEvenWithSoundOff) {
  // The type stays 0, as for an ordinary item, so the name alone makes this gold.
  Lay("金币120");
  PressAt(7, 7);
  Passes(1);
  EXPECT_EQ(WavNames(), std::vector<std::string>{"钱.wav"});
  EXPECT_EQ(LastMessage(), "金币120");
  EXPECT_EQ(game().combat.Messages[1].G, 255);
  EXPECT_EQ(world().Action, ActionState::Stand);
  EXPECT_EQ(world().ViewX, kViewX);
}

TEST_F(PickUpTest, OtherItemsSoundByTheirKindOnlyWithSoundOn) {
  struct Case {
    int type;
    const char* sound;  // nullptr: none
  };
  const Case cases[] = {{0, "按键1.wav"}, {2, "按键1.wav"}, {6, "按键1.wav"}, {7, nullptr},     {10, "衣服.wav"},
                        {11, "项链.wav"}, {12, "衣服.wav"}, {13, "项链.wav"}, {14, "项链.wav"}, {15, "衣服.wav"},
                        {20, "武器.wav"}, {21, "武器.wav"}, {99, nullptr}};
  // Nothing empties the bag between cases: 2 x 13 = 26 pick-ups against the 36 slots 21 to 56, so
  // many more cases could fill it.
  for (bool sound : {false, true}) {
    for (const Case& c : cases) {
      h.audio->ClearCalls();
      game().options.SoundOn = sound;
      Lay("东西", c.type);
      PressAt(7, 7);
      Passes(1);
      ReleaseAt(7, 7);
      std::vector<std::string> expected;
      if (sound && c.sound) expected.push_back(c.sound);
      EXPECT_EQ(WavNames(), expected) << c.type << " sound " << sound;
    }
  }
}

TEST_F(PickUpTest, AnItemTooHeavyOrWithoutABagSlotStaysWithoutAWord) {
  Lay("重甲", 12, 101);
  PressAt(7, 7);
  Passes(1);
  ReleaseAt(7, 7);
  EXPECT_EQ(LastMessage(), "");
  Lay("重甲", 12, 100);  // exactly the free capacity: taken
  PressAt(7, 7);
  Passes(1);
  ReleaseAt(7, 7);
  EXPECT_EQ(LastMessage(), "重甲");

  // A name is enough to make a bag slot count as taken. The ring below weighs 0, so only the lack
  // of room can refuse it.
  for (int s = 21; s <= 56; ++s) game().hero.Items[s].Name = "石头";
  // Clears the armour's message, which would otherwise still be found as the last one.
  game().combat.Messages = {};
  Lay("戒指", 14, 0);
  PressAt(7, 7);
  Passes(1);
  EXPECT_EQ(LastMessage(), "");
  // Gold needs neither room nor capacity.
  Lay("金币5");
  // The button is still down from the ring, so a pass is enough to try again.
  Passes(1);
  EXPECT_EQ(LastMessage(), "金币5");
}

TEST_F(PickUpTest, AutoPickUpTakesWhatLiesUnderTheHeroWithoutAClick) {
  Lay("金币9");
  Passes(1);
  EXPECT_EQ(LastMessage(), "");
  game().options.AutoPickUp = true;
  Passes(1);
  EXPECT_EQ(LastMessage(), "金币9");
}

TEST_F(PickUpTest, HoldingTheButtonElsewhereDoesNotPickUp) {
  Lay("金币9");
  // Screen cell (8, 7) is grid cell (19, 18). Unblocked, the held button would walk the hero off
  // the gold.
  Block(19, 18);
  PressAt(8, 7);  // a blocked cell: the hero stays, but the mouse is not on him
  Passes(1);
  EXPECT_EQ(LastMessage(), "");
}

}  // namespace
}  // namespace movement_test
